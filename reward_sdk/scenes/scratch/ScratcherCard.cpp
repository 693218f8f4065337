/*
 * Sets up one scratch card for a given number: Layout hands the erase mask its cover and, for the
 * current card only, also prepares the win row and picks the award symbol. Component lookups are
 * lazy, so the entry points that call Prepare work even before Awake. Cover pixels are loaded once
 * into `cards` and shared by later card numbers, while erase events reach the owner through
 * handlers chained onto the mask.
 */
#include "reward_sdk/scenes/scratch/ScratcherCard.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PictureDecoder.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/scenes/scratch/CardLayout.h"
#include "reward_sdk/scenes/scratch/EraseMask.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

// Adds `fn` after whatever the event already runs.
template <class... A>
void Chain(std::function<void(A...)>& event, std::function<void(A...)> fn) {
  // An empty handler leaves the event as it is. Binding adds and never replaces, so binding the
  // same handlers twice makes them run twice.
  if (!fn) return;
  if (!event) {
    event = std::move(fn);
    return;
  }
  event = [first = std::move(event), fn = std::move(fn)](A... a) {
    first(a...);
    fn(a...);
  };
}

}  // namespace

void ScratcherCard::Prepare() {
  engine::GameObject* o = gameObject();
  if (!cardLayout) cardLayout = o->GetComponentInChildren<CardLayout>(true);
  if (!scratchers) scratchers = o->GetComponentInChildren<EraseMask>(true);
  if (!winLayout) winLayout = o->GetComponentInChildren<engine::HorizontalLayoutGroup>(true);
  if (!coinIcon) coinIcon = o->FindDeep("coinIcon");
  if (!leftCount) leftCount = o->FindDeep("leftCount");
}

void ScratcherCard::BindEraseEvent(std::function<void()> easerStart, std::function<void()> easerEnd,
                                   std::function<void(double)> easerProgressUpdate) {
  Prepare();
  EraseMask* mask = scratchers.get();
  if (!mask) return;
  Chain(mask->eraserStartEvent, std::move(easerStart));
  Chain(mask->eraserEndEvent, std::move(easerEnd));
  Chain(mask->eraserProgressEvent, std::move(easerProgressUpdate));
}

void ScratcherCard::LoadCovers() {
  // The mask's rect gives the pixel size, so without a mask nothing loads and a later call tries
  // again. Once filled, the list is kept even if the rect changes size.
  if (!cards.empty() || !scratchers) return;
  engine::Vec2 size = scratchers->transform().size();
  int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
  for (const std::string& art : coverArt) cards.push_back(engine::LoadPicturePixels(art, w, h));
}

std::shared_ptr<engine::Texture2D> ScratcherCard::CoverOf(int cardIndex) {
  LoadCovers();
  if (cards.empty()) return nullptr;
  int n = static_cast<int>(cards.size());
  // A C++ remainder keeps the sign of its left operand, hence the second step: with 8 covers, 10
  // gives 2 and -1 gives 7.
  return cards[((cardIndex % n) + n) % n];
}

void ScratcherCard::Layout(int cardIndex, bool isCurrentCard) {
  Prepare();
  cardId = cardIndex;
  isAwardCard = isCurrentCard;
  if (EraseMask* mask = scratchers.get()) mask->EraseInit(CoverOf(cardIndex));
  if (isAwardCard) {
    UpdateWinlayout();
    // The delayed call holds a Ref instead of `this`, since the card may be gone when the 0.1 s
    // are over.
    engine::Ref<ScratcherCard> self(this);
    engine::tween::DelayedCall(0.1f, [self] {
      if (auto* c = self.get()) c->SetSpacing();
    });
    // card numbers run past the symbols (up to a visit's cards); the award symbol wraps with them
    if (CardLayout* grid = cardLayout.get()) {
      // At least 1, so an empty symbol list cannot lead to a remainder by zero. With 6 symbols,
      // card 8 gets symbol 2.
      int n = std::max<int>(1, static_cast<int>(grid->randomImages.size()));
      grid->Layout(((cardIndex % n) + n) % n);
    }
  }
  UpdateCardLayout();
}

void ScratcherCard::UpdateWinlayout() {
  if (auto* row = winLayout.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row->gameObject());
}

void ScratcherCard::SetSpacing() {
  if (auto* row = winLayout.get()) row->spacing = 20;
}

void ScratcherCard::UpdateCardLayout() {
  if (CardLayout* grid = cardLayout.get()) grid->ResetLayout();
  if (EraseMask* mask = scratchers.get()) mask->gameObject()->SetActive(true);
}

void ScratcherCard::SetCurCardEraseLock(bool isLock) {
  Prepare();
  if (EraseMask* mask = scratchers.get()) mask->SetLock(isLock);
}

void ScratcherCard::PlayCardAwardAni() {
  if (CardLayout* grid = cardLayout.get()) grid->PlayAwardCardAni();
}

}  // namespace Drelmo::Sorvik::QXSDK
