/*
 * Shows the award and balance held by SettlementModel and lets the player take the award as it is
 * or double it through a video. A tap on getBtn either closes the screen or runs video, server
 * request and a fresh Layout, in that order. isLockView spans that whole chain and the closing ad,
 * so taps in between start nothing new. Each way out ends in DestroySelf, which hands control back
 * through the model's close callback.
 */
#include "reward_sdk/scenes/settle/QXSettlementView.h"

#include "frame/input/EventTriggers.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/report/SDKReport.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/SceneVideo.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

void Sound(const char* name) {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->SoundPlay(name, 1);
}

std::string ScenePage(SceneType scene) {
  // A find and not an index, so a scene without a page yields an empty name and adds no entry to
  // the shared map.
  auto page = FrameConst::gameStaticMap.find(scene);
  return page != FrameConst::gameStaticMap.end() ? page->second : "";
}

}  // namespace

void QXSettlementView::Awake() {
  root = TemplateObject(*this, "root");
  getLayout = TemplateObject(*this, "getLayout");
  playIcon = TemplateObject(*this, "playIcon");
  doubleIcon = TemplateObject(*this, "doubleIcon");
  awardLayout = TemplateObject(*this, "awardLayout");
  balanceLayout = TemplateObject(*this, "balanceLayout");
  getBtn = TemplateRef<engine::Button>(*this, "getBtn");
  closeBtn = TemplateRef<engine::Button>(*this, "closeBtn");
  awardIcon = TemplateRef<engine::Image>(*this, "awardIcon");
  balanceIcon = TemplateRef<engine::Image>(*this, "balanceIcon");
  awardTxt = TemplateRef<engine::Text>(*this, "awardTxt");
  balanceTxt = TemplateRef<engine::Text>(*this, "balanceTxt");
  engine::Ref<QXSettlementView> self(this);
  if (auto* b = getBtn.get()) {
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->GetAward();
    });
    if (auto* custom = dynamic_cast<ButtonCustom*>(b)) custom->isOpenClickScale = true;
  }
  if (auto* b = closeBtn.get())
    b->onClick.AddListener([self] {
      // Reported before the view is checked and before CloseView tests the lock, so a tap counts
      // even when the close is then refused.
      SettlementModel::ReportEvent_rewardButtomClick(true);
      if (auto* v = self.get()) v->CloseView();
    });
  Layout(false);
}

void QXSettlementView::Layout(bool success) {
  const auto& data = SettlementModel::Data();
  // Without settlement data the screen still opens, with a default award and a zero balance.
  YRAward award = data ? data->award : YRAward{};
  double balance = data ? data->userCoin.coin : 0;
  UpdatePlayBtn(award.doubles == 1, success);
  if (auto* t = awardTxt.get()) t->SetText(DoubleExtensions::ToCurrencyString(award.amount, true));
  if (auto* t = balanceTxt.get()) t->SetText(DoubleExtensions::ToCurrencyString(balance, true));
  SDKTool::SetCurrencyIcon(awardIcon.get(), award.sysCode, award.sysIcon);
  Sound("GameSettle");
}

void QXSettlementView::UpdatePlayBtn(bool isPlay, bool success) {
  if (auto* o = playIcon.get()) o->SetActive(isPlay);
  if (auto* o = doubleIcon.get()) o->SetActive(isPlay);
  // The close button is offered only while a double is still open. With doubles at 0, or after a
  // successful double, it is hidden and getBtn is the way out.
  if (auto* b = closeBtn.get()) b->gameObject()->SetActive(isPlay && !success);
  // Switching the icons changes the width of the row's content, so the row is laid out again at
  // once.
  if (auto* row = getLayout.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
}

void QXSettlementView::GetAward() {
  Sound("GameEnsure");
  if (isLockView) return;
  SettlementModel::ReportEvent_rewardButtomClick(false);
  const auto& data = SettlementModel::Data();
  // Only a doubles value of exactly 1 leads to the video. CloseView has to run before the lock is
  // taken, because it returns at once on a locked view.
  if (!data || data->award.doubles != 1) {
    CloseView();
    return;
  }
  // Locked before Play, so a callback that fires right away can unlock the view without being
  // overwritten afterwards.
  isLockView = true;
  engine::Ref<QXSettlementView> self(this);
  SceneVideo::Play(
      SceneTypeName(SettlementModel::sceneType),
      [self] {
        if (auto* v = self.get()) v->RequestDouble();
      },
      [self] {
        if (auto* v = self.get()) v->DoubleReqFail();
      });
}

void QXSettlementView::RequestDouble() {
  engine::Ref<QXSettlementView> self(this);
  // A steady clock keeps the reported duration right even if the device time is changed during the
  // request.
  auto asked = std::chrono::steady_clock::now();
  SettlementModel::ReqDouble(
      [self, asked] {
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
        SDKReport::TrackDoubleReward(took.count(), ScenePage(SettlementModel::sceneType));
        if (auto* v = self.get()) v->DoubleReqSuccess();
      },
      [self](const std::string& msg) {
        // the server's day limit: no more doubles for this award
        if (msg == kDayLimitMsg) {
          // Cleared before Layout, which reads the award from the model again: the play and double
          // icons disappear, and the next tap on getBtn closes the screen.
          if (SettlementModel::data) SettlementModel::data->award.doubles = 0;
          if (auto* v = self.get()) v->Layout(true);
        }
        // Runs for the day limit too, since the lock taken in GetAward must be released after any
        // failure.
        if (auto* v = self.get()) v->DoubleReqFail();
      });
}

void QXSettlementView::DoubleReqSuccess() {
  Layout(true);
  isLockView = false;
}

void QXSettlementView::DoubleReqFail() { isLockView = false; }

void QXSettlementView::CloseView() {
  if (isLockView) return;
  const auto& data = SettlementModel::Data();
  // A player who already got the doubled award has watched a video for it and leaves without the
  // interstitial.
  if (data && data->ads.interstitial == 1 && !SettlementModel::isGetDoubleAward) {
    isLockView = true;
    engine::Ref<QXSettlementView> self(this);
    // The lock is not released on this path. Load failure, show failure and close all lead to the
    // same `done`, so a failed ad cannot keep the player on the screen.
    auto done = [self] {
      if (auto* v = self.get()) v->DestroySelf();
    };
    AdModel::Play(SceneTypeName(SettlementModel::sceneType), AdType::Interstitial, BannerType::size_smart,
                  {{adCallbackType::loadFail, done}, {adCallbackType::willShowFail, done}, {adCallbackType::close, done}});
    return;
  }
  DestroySelf();
}

void QXSettlementView::DestroySelf() {
  Destroy();
  // The callback is copied out of the model first, so it can replace or clear closeCallback while
  // it runs.
  if (auto callback = SettlementModel::closeCallback) callback();
}

}  // namespace Drelmo::Sorvik::QXSDK
