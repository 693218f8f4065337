/*
 * Runs the scratch page with two cards, the front one to scratch and the back one waiting. Awake
 * binds the template and lays out both; VedioClick plays a video whose callback unlocks the front
 * card, and the card's erase callbacks lead through EaserStart and EaserEnd to GameEnd, which
 * opens the reward view. Closing the settlement screen then calls SettlementComplete, which swaps
 * the cards. isLockView is set while a video, the win animation or a swap runs and makes both
 * buttons do nothing. Callbacks hold a Ref to the page and check it before use.
 */
#include "reward_sdk/scenes/scratch/QXScratcherView.h"

#include "frame/input/EventTriggers.h"
#include "frame/language/LanguagesTool.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/report/TrackModel.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/scenes/QXBoxPayment.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/QXRewardView.h"
#include "reward_sdk/scenes/SceneVideo.h"
#include "reward_sdk/scenes/scratch/ScratcherCard.h"

namespace Drelmo::Sorvik::QXSDK {

namespace tw = engine::tween;

namespace {

void Report(const std::string& event, const TrackModel::Values& values) {
  TrackModel::ReportEvent(event, values, [event] { engine::log::Debug("report " + event + " sent"); });
}

void SetShown(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void QXScratcherView::Awake() {
  closeBtn = TemplateRef<engine::Button>(*this, "closeBtn");
  videoBtn = TemplateRef<engine::Button>(*this, "videoBtn");
  currentCard = TemplateRef<ScratcherCard>(*this, "currentCard");
  nextCard = TemplateRef<ScratcherCard>(*this, "nextCard");
  cardsLeftText = TemplateRef<engine::Text>(*this, "cardsLeftText");
  tipsText = TemplateRef<engine::Text>(*this, "tipsText");
  lockView = TemplateObject(*this, "lockView");
  guideView = TemplateObject(*this, "guideView");
  handObj = TemplateObject(*this, "handObj");
  path = TemplateObject(*this, "path");
  engine::Ref<QXScratcherView> self(this);
  if (auto* b = closeBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->CloseView(true);
    });
  if (auto* b = videoBtn.get()) {
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->VedioClick();
    });
    if (auto* custom = dynamic_cast<ButtonCustom*>(b)) custom->isOpenClickScale = true;
  }
  // Taken before any swap animation, as the resting places the cards later move to.
  if (auto* c = currentCard.get()) currentCardPos = c->transform().localPosition();
  if (auto* c = nextCard.get()) nextCardPos = c->transform().localPosition();
  Layout();
}

namespace {
// The link this page added last to the settlement close; while it is still the last one, the disable takes it
// out again.
std::weak_ptr<bool> lastSettlementLink;
}  // namespace

void QXScratcherView::OnEnable() {
  // The settlement screen's close also runs this page's SettlementComplete while the page is enabled.
  settlementLink_ = std::make_shared<bool>(true);
  settlementBefore_ = SettlementModel::closeCallback;
  lastSettlementLink = settlementLink_;
  engine::Ref<QXScratcherView> self(this);
  // The earlier callback is captured by value and runs first, so chained callbacks all get their
  // turn. The shared flag lets this link go quiet even when a later callback has wrapped it and it
  // can no longer be taken out.
  SettlementModel::closeCallback = [previous = settlementBefore_, link = settlementLink_, self] {
    if (previous) previous();
    if (!*link) return;
    if (auto* v = self.get()) v->SettlementComplete();
  };
}

void QXScratcherView::OnDisable() {
  if (!settlementLink_) return;
  *settlementLink_ = false;
  // Only the page that added the last link puts back the callback from before; doing so under a
  // newer link would drop that one too.
  if (lastSettlementLink.lock() == settlementLink_) SettlementModel::closeCallback = settlementBefore_;
  settlementLink_.reset();
  settlementBefore_ = nullptr;
}

void QXScratcherView::Layout() {
  CardInit();
  UpdateLockView();
  GuideCheck(false);
  UpdateLeftCard();
}

void QXScratcherView::CardInit() {
  CurCardUpdate(curCardIndex, false);
  NextCardUpdate(nextCardIndex);
  CardEventBind();
}

void QXScratcherView::CurCardUpdate(int cardId, bool isLockEaser) {
  ScratcherCard* card = currentCard.get();
  if (!card) return;
  card->Layout(cardId, true);
  ScratchCardModel& model = ScratchCardModel::Instance();
  // A fresh card always waits for its video.
  card->SetCurCardEraseLock(isLockEaser || model.IsUpLimit() || model.IsAdPlay());
}

void QXScratcherView::NextCardUpdate(int cardId) {
  ScratcherCard* card = nextCard.get();
  if (!card) return;
  card->Layout(cardId, false);
  card->SetCurCardEraseLock(true);
}

void QXScratcherView::CardEventBind() {
  // Both cards are bound only once: the callbacks go to the page, so swapping the cards' roles
  // needs no new binding, and Layout can run again without adding a second one.
  if (isCardEventBind) return;
  isCardEventBind = true;
  engine::Ref<QXScratcherView> self(this);
  for (ScratcherCard* card : {currentCard.get(), nextCard.get()}) {
    if (!card) continue;
    card->BindEraseEvent(
        [self] {
          if (auto* v = self.get()) v->EaserStart();
        },
        [self] {
          if (auto* v = self.get()) v->EaserEnd();
        },
        [self](double fate) {
          if (auto* v = self.get()) v->EaserProgressUpdate(fate);
        });
  }
}

void QXScratcherView::UpdateLockView() {
  bool capped = ScratchCardModel::Instance().IsUpLimit();
  SetShown(lockView.get(), true);
  if (auto* b = videoBtn.get()) b->gameObject()->SetActive(!capped);
  if (auto* t = tipsText.get()) t->SetText(LanguagesTool::Ins().GetTextByKey(capped ? "ComeBackTomorrow" : "UnlockThisCard"));
  if (auto* b = closeBtn.get()) b->gameObject()->SetActive(true);
}

void QXScratcherView::GuideCheck(bool isAdBack) {
  // Layout passes false, which makes this do nothing; the guide starts only from the video
  // callback.
  if (!isAdBack) return;
  // The key is written at the first erase, so until then the guide comes back after each unlocking
  // video.
  if (engine::KeyValueStore::HasKey(kGuideKey)) {
    SetShown(guideView.get(), false);
    return;
  }
  StartRoutine(UpdateFingerGuide());
}

void QXScratcherView::UpdateLeftCard() {
  if (levelMaxPerRound == -1) levelMaxPerRound = ScratchCardModel::Instance().RoundPlayLimit();
  totalCardNum = levelMaxPerRound - playTimes;
  if (auto* t = cardsLeftText.get()) t->SetText(std::to_string(totalCardNum - curCardIndex));
}

engine::Routine QXScratcherView::UpdateFingerGuide() {
  engine::GameObject* guide = guideView.get();
  engine::GameObject* hand = handObj.get();
  if (!guide || !hand) co_return;
  guide->SetActive(true);
  hand->SetActive(false);
  // Waits for the end of the frame so that layout can settle, because the path points are read as
  // world positions below.
  co_await engine::WaitForEndOfFrame();
  std::vector<engine::Vec3> points;
  if (engine::GameObject* route = path.get())
    for (size_t i = 0; i < route->childCount(); ++i) {
      engine::Vec3 p = route->child(i)->transform().position();
      points.push_back({p.x, p.y, 0});
    }
  // Checked again because the hand may have gone during the wait; without path points it stays
  // hidden.
  if (!handObj || points.empty()) co_return;
  engine::Transform& t = handObj->transform();
  t.SetPosition(points.front());
  handObj->SetActive(true);
  // Ends an earlier loop first, since the path tween repeats without end and a second one would
  // fight over the hand's position.
  tw::DOKill(t);
  tw::DOPath(t, points, 2, tw::PathType::CatmullRom, 10).SetEase(tw::Ease::Linear).SetLoops(-1, tw::LoopType::Restart);
}

void QXScratcherView::VedioClick() {
  if (isLockView) return;
  // Set before playing so that a second tap cannot start another video; each of the three
  // callbacks releases it.
  isLockView = true;
  engine::Ref<QXScratcherView> self(this);
  SceneVideo::Play(
      "ScratchCard",
      [self] {
        auto* v = self.get();
        if (!v) return;
        v->isLockView = false;
        // The close button stays hidden from here until UpdateLockView shows it again, normally
        // after the card has been scratched.
        if (auto* b = v->closeBtn.get()) b->gameObject()->SetActive(false);
        SetShown(v->lockView.get(), false);
        if (auto* c = v->currentCard.get()) c->SetCurCardEraseLock(false);
        v->GuideCheck(true);
        v->ReportEvent_scratchButtomClick(true);
      },
      [self] {
        if (auto* v = self.get()) v->isLockView = false;
      },
      [self] {
        if (auto* v = self.get()) {
          v->isLockView = false;
          v->ReportEvent_scratchButtomClick(false);
        }
      });
}

void QXScratcherView::ReportEvent_scratchButtomClick(bool isUnLock) {
  Report("scratch_buttom_click", {{"is_sucessful", isUnLock ? "1" : "0"}});
}

void QXScratcherView::EaserStart() {
  SetShown(guideView.get(), false);
  if (auto* h = handObj.get()) tw::DOKill(h->transform());
  engine::KeyValueStore::SetInt(kGuideKey, 1);
  Report("scratch_start", {{"cards_num", std::to_string(curCardIndex)}});
}

void QXScratcherView::EaserEnd() {
  StartRoutine(GameEnd());
  Report("scartch_finished", {{"cards_num", std::to_string(curCardIndex)}, {"page_name", "scratchcard"}});
}

engine::Routine QXScratcherView::GameEnd() {
  isLockView = true;
  if (AudioManager* audio = AudioManager::Instance.get()) audio->SoundPlay("GameScratchComplete", 1);
  if (auto* c = currentCard.get()) c->PlayCardAwardAni();
  co_await engine::WaitSeconds(1);
  // Must be cleared before CloseView, which returns at once while it is set.
  isLockView = false;
  ++playTimes;
  if (playTimes < levelMaxPerRound)
    Layout();
  else
    CloseView(false);
  // The reward view opens in both cases, also after the last card has closed the page. Without a
  // config the last argument is false.
  auto& config = ScratchCardModel::Instance().SceneConfig;
  QXRewardView::ShowView("ScratchCard", false, config && config->doubles == 1);
}

void QXScratcherView::SettlementComplete() {
  if (!currentCard || !nextCard) return;
  // Blocks the buttons for the whole swap, about one second: half for turning the old card aside
  // and half for the joined moves.
  isLockView = true;
  curCardIndex = nextCardIndex;
  nextCardIndex += 1;
  // With a totalCardNum of 5, an index of 5 wraps to 0.
  if (nextCardIndex > totalCardNum - 1) nextCardIndex -= totalCardNum;
  // The cards swap roles: the back card comes to the front.
  std::swap(currentCard, nextCard);
  ScratcherCard* back = nextCard.get();
  // The new front card is laid out locked, whatever the model says, and waits for VedioClick.
  CurCardUpdate(curCardIndex, true);
  engine::Ref<QXScratcherView> self(this);
  tw::DOLocalRotate(back->transform(), {0, 0, 90}, 0.5f).OnComplete([self] {
    auto* v = self.get();
    if (!v || !v->currentCard || !v->nextCard) return;
    ScratcherCard* f = v->currentCard.get();
    ScratcherCard* b = v->nextCard.get();
    f->gameObject()->SetSiblingIndex(b->gameObject()->siblingIndex());
    engine::Transform& ft = f->transform();
    engine::Transform& bt = b->transform();
    tw::NewSequence()
        .Append(tw::DOScale(ft, 1.0f, 0.5f))
        .Join(tw::DOLocalMove(ft, v->currentCardPos, 0.5f))
        .Join(tw::DOScale(bt, 0.92f, 0.5f))
        .Join(tw::DOLocalRotate(bt, {0, 0, 0}, 0.5f))
        .Join(tw::DOLocalMove(bt, v->nextCardPos, 0.5f))
        .OnComplete([self] {
          auto* page = self.get();
          if (!page) return;
          if (auto* c = page->currentCard.get()) tw::DOKill(c->transform());
          if (auto* c = page->nextCard.get()) {
            tw::DOKill(c->transform());
            // The old card gets its new symbols only now, when it has settled at the back.
            page->NextCardUpdate(page->nextCardIndex);
          }
          page->UpdateLockView();
          page->UpdateLeftCard();
          page->isLockView = false;
        });
  });
}

void QXScratcherView::CloseView(bool isClick) {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
  ScratchCardModel& model = ScratchCardModel::Instance();
  QXBoxPayment::MarkShown(model, false);
  // Leaving by the button may bring an interstitial; the close after the last card passes false
  // and does not.
  if (isClick && model.IsShowInterstitialAd())
    AdModel::Play("ScratchCard", AdType::Interstitial, BannerType::size_smart);
}

}  // namespace Drelmo::Sorvik::QXSDK
