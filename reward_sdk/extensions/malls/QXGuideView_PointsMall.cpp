/*
 * Runs the points mall's two guides, one for the balance block and one for the new user's first
 * claim. Both open through the Open template, which also hands them the page, and each raises
 * objects that belong to that page. They take the raised block or tile down again before closing
 * on a tap, and save their own flag then.
 */
#include "reward_sdk/extensions/malls/QXGuideView_PointsMall.h"

#include "frame/language/LanguagesTool.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/extensions/malls/QXPointsMallView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using engine::KeyValueStore;

namespace {

// Opens the common view one order above the page's canvas: none when the flag is saved, the page has no tiles or
// its canvas order is 0.
template <class Guide>
Guide* Open(QXPointsMallView* page, const char* flag, core::SceneCommonType type) {
  if (!page || KeyValueStore::GetInt(flag, 0) == 1 || page->tiles().empty()) return nullptr;
  auto* canvas = page->gameObject()->GetComponentInParent<engine::Canvas>(true);
  // No canvas counts as order 0, so it ends the call as well. A page at order 3 gets its guide at
  // 4.
  const int order = canvas ? canvas->sortingOrder() : 0;
  if (order == 0) return nullptr;
  engine::GameObject* view = core::SDKUIManager::Instance().ShowView(type, nullptr, order + 1);
  Guide* guide = view ? view->GetComponent<Guide>() : nullptr;
  // Both Start methods read pointsMallView, so it has to be filled before Start runs.
  if (guide) guide->pointsMallView = page;
  return guide;
}

engine::GameObject* Ref(const engine::Component& c, const char* name) {
  auto* refs = c.GetComponent<engine::ReferenceCollector>();
  return refs ? refs->GetObject(name) : nullptr;
}

}  // namespace

void QXGuideView_PointsMall::ShowView(QXPointsMallView* page) {
  Open<QXGuideView_PointsMall>(page, kShownKey, core::SceneCommonType::GuideView_PointsMall);
}

void QXGuideView_PointsMall::Start() {
  if (engine::GameObject* text = Ref(*this, "guideText"))
    if (auto* t = text->GetComponent<engine::Text>()) t->SetText(LanguagesTool::Ins().GetTextByKey("PlayGameForDiamond"));
  if (engine::GameObject* hand = Ref(*this, "guideHand")) hand->SetActive(false);
  QXPointsMallView* page = pointsMallView.get();
  engine::GameObject* cash = page ? page->gameObject()->FindDeep("cash") : nullptr;
  // The block to raise is the parent of the object named "cash". If that is not found, the guide
  // shows its text alone.
  balance_ = cash ? cash->parent() : nullptr;
  if (engine::GameObject* block = balance_.get()) ShowObject(block, 1);
  if (engine::GameObject* bubble = Ref(*this, "guideTextBg")) bubble->transform().SetAnchoredPosition({0, -100});
  if (engine::GameObject* area = Ref(*this, "tapArea")) {
    engine::Ref<QXGuideView_PointsMall> self(this);
    area->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
      if (QXGuideView_PointsMall* guide = self.get()) guide->OnNextGuideClick();
    });
  }
}

void QXGuideView_PointsMall::OnNextGuideClick() {
  // The block is part of the page and outlives the guide, so it has to be put back here, before
  // the view is destroyed.
  if (engine::GameObject* block = balance_.get()) RemoveCanvasComponent(block);
  KeyValueStore::SetInt(kShownKey, 1);
  CloseView();
}

void QXGuideView_PointsMall::CloseView() {
  if (!isLockView) Destroy();
}

void QXGuideView_PointsMall_NewUser::ShowView(QXPointsMallView* page) {
  Open<QXGuideView_PointsMall_NewUser>(page, kShownKey, core::SceneCommonType::GuideView_PointsMall_NewUser);
}

bool QXGuideView_PointsMall_NewUser::GoesOn(const QXPointsMallView& page) {
  const auto& novice = QXPointsMallModel::Instance().newUserWithdrawItems;
  const auto& tiles = page.tiles();
  // The model can hold novice items while the first tile shows something else, so both are
  // checked.
  if (novice.empty() || tiles.empty() || !tiles[0] || !tiles[0]->data.IsNovice()) return false;
  const QXWithdrawPage* record = QXPointsMallModel::Instance().Page();
  // Equal amounts are enough: a page amount of 5 covers a novice item of 5, while 4.99 does not.
  return record && record->amount >= novice.front().amount;
}

void QXGuideView_PointsMall_NewUser::Start() {
  engine::GameObject* hand = Ref(*this, "guideHand");
  if (hand) hand->SetActive(false);
  QXPointsMallView* page = pointsMallView.get();
  // Open made sure only that the page has tiles; whether there is a novice claim to point at is
  // decided here.
  if (!page || !GoesOn(*page)) {
    CloseView();
    return;
  }
  tile_ = page->tiles()[0]->gameObject();
  ShowObject(tile_.get(), 1);
  if (hand) ShowObject(hand, 1);
  StartRoutine(PointAtClaim());
}

engine::Routine QXGuideView_PointsMall_NewUser::PointAtClaim() {
  co_await engine::WaitSeconds(0.1);
  // Page and button are looked up after the wait, since the page may have gone in the meantime.
  QXPointsMallView* page = pointsMallView.get();
  engine::GameObject* claim = page ? page->gameObject()->FindDeep("convertBtn") : nullptr;
  auto* button = claim ? claim->GetComponent<engine::Button>() : nullptr;
  if (!button) co_return;
  if (engine::GameObject* hand = Ref(*this, "guideHand")) {
    // Start showed the hand with 1, the same value as the tile; it gets 2 once there is a claim
    // button to point at.
    ShowObject(hand, 2);
    PointHand(hand, claim);
  }
  engine::Ref<QXGuideView_PointsMall_NewUser> self(this);
  // Sends no claim itself and only ends the guide: flag saved, tile put back, hand hidden, view
  // closed.
  ShowButton(button, [self] {
    QXGuideView_PointsMall_NewUser* guide = self.get();
    if (!guide) return;
    KeyValueStore::SetInt(kShownKey, 1);
    // The tile stays on the page after the guide, so what ShowObject added to it is removed first.
    if (engine::GameObject* tile = guide->tile_.get()) guide->RemoveCanvasComponent(tile);
    if (engine::GameObject* hand = Ref(*guide, "guideHand")) hand->SetActive(false);
    guide->CloseView();
  });
}

void QXGuideView_PointsMall_NewUser::CloseView() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
