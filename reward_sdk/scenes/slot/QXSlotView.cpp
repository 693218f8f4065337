/*
 * Runs the slot page: a tap plays a video, its success spins three reels on the model's award id,
 * and the end of the spin opens the reward view. isLockView is held from the accepted tap until
 * PlayEnd, which blocks both another play and closing. Every finished spin counts towards
 * levelMaxPerRound, and UpdateBtn closes the page once that limit is reached.
 */
#include "reward_sdk/scenes/slot/QXSlotView.h"

#include "frame/input/EventTriggers.h"
#include "frame/language/LanguagesTool.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/scenes/QXBoxPayment.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/QXRewardView.h"
#include "reward_sdk/scenes/SceneVideo.h"
#include "reward_sdk/scenes/slot/ScrollMachine.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

void Sound(const char* name) {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->SoundPlay(name, 1);
}

}  // namespace

void QXSlotView::Awake() {
  backBtn = TemplateRef<engine::Button>(*this, "backBtn");
  playBtn = TemplateRef<engine::Button>(*this, "playBtn");
  debugBtn = TemplateRef<engine::Button>(*this, "debugBtn");
  currentText = TemplateRef<engine::Text>(*this, "currentText");
  videoObj = TemplateObject(*this, "videoObj");
  match1 = TemplateRef<ScrollMachine>(*this, "match1");
  match2 = TemplateRef<ScrollMachine>(*this, "match2");
  match3 = TemplateRef<ScrollMachine>(*this, "match3");
  engine::Ref<QXSlotView> self(this);
  if (auto* b = backBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->Close(true);
    });
  if (auto* b = playBtn.get()) {
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->Play();
    });
    if (auto* custom = dynamic_cast<ButtonCustom*>(b)) custom->isOpenClickScale = true;
  }
  if (auto* b = debugBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OpenDebug();
    });
  Layout();
  AdModel::ShowNative(gameObject()->name(), GetComponent<engine::GraphicRaycaster>());
}

void QXSlotView::Layout() {
  UpdateBtn();
  int index = 1;
  for (auto* reel : {match1.get(), match2.get(), match3.get()}) {
    if (reel) reel->Layout(index);
    // Counted for a missing reel too, so match3 is always laid out as number 3.
    ++index;
  }
}

void QXSlotView::UpdateBtn() {
  // -1 marks a limit not read yet. Later calls keep the value, so the limit stays the same while
  // the page is open.
  if (levelMaxPerRound == -1) levelMaxPerRound = SlotModel::Instance().RoundPlayLimit();
  // The test for playTimes keeps the page open on its first Layout even with a limit of 0. With a
  // limit of 3, the third finished spin closes it.
  if (playTimes > 0 && playTimes >= levelMaxPerRound) {
    Close(false);
    return;
  }
  if (auto* o = videoObj.get()) o->SetActive(SlotModel::Instance().IsAdPlay());
  if (auto* t = currentText.get())
    t->SetText(levelMaxPerRound >= 2 ? LanguagesTool::Ins().GetTextByKey("Freetimes") + ":" +
                                           std::to_string(playTimes) + "/" + std::to_string(levelMaxPerRound)
                                     : "");
}

void QXSlotView::Play() {
  Sound("GameEnsure");
  if (isLockView) return;
  // Checked before locking, so a refused tap leaves the page usable.
  if (!QXBoxPayment::TapAllowed(SlotModel::Instance())) return;
  isLockView = true;
  engine::Ref<QXSlotView> self(this);
  SceneVideo::Play(
      "Slot",
      [self] {
        // Success leaves the lock in place for the spin, whereas a failed video releases it at
        // once.
        if (auto* v = self.get()) v->StartScroll();
      },
      [self] {
        if (auto* v = self.get()) v->isLockView = false;
      });
}

void QXSlotView::StartScroll() {
  int id = SlotModel::Instance().awardId;
  // All reels get the same award id. Only the third reports its end, so PlayEnd starts once per
  // spin. If that reel is missing, `end` is called directly, as the page would otherwise stay
  // locked.
  if (auto* r = match1.get()) r->StartScroll(id, nullptr);
  if (auto* r = match2.get()) r->StartScroll(id, nullptr);
  engine::Ref<QXSlotView> self(this);
  auto end = [self] {
    if (auto* v = self.get()) v->StartRoutine(v->PlayEnd());
  };
  if (auto* r = match3.get())
    r->StartScroll(id, end);
  else
    end();
}

engine::Routine QXSlotView::PlayEnd() {
  co_await engine::WaitSeconds(1);
  // Must come before UpdateBtn, because Close does nothing while the page is locked and the last
  // spin would then not close it.
  isLockView = false;
  QXRewardView::ShowView("Slot", false, SlotModel::Instance().SceneConfig && SlotModel::Instance().SceneConfig->doubles == 1);
  ++playTimes;
  UpdateBtn();
}

void QXSlotView::Close(bool isClick) {
  if (isLockView) return;
  // Copied before Destroy, since HideNative needs the name that ShowNative was given in Awake.
  std::string name = gameObject()->name();
  Destroy();
  ReportEvent_pageQuitClick();
  SlotModel& model = SlotModel::Instance();
  QXBoxPayment::MarkShown(model, false);
  // Only a close by the player can bring up an interstitial, not the automatic one at the play
  // limit.
  if (isClick && model.IsShowInterstitialAd()) AdModel::Play("Slot", AdType::Interstitial, BannerType::size_smart);
  AdModel::HideNative(name);
}

}  // namespace Drelmo::Sorvik::QXSDK
