/*
 * Ties a rewarded video to the game's box reward: the reward is paid first, then the caller's step
 * runs. Also keeps the click and show bookkeeping of a box page on the view model passed in, so
 * nothing is stored here.
 */
#include "reward_sdk/scenes/QXBoxPayment.h"

#include "reward_sdk/core/viewmodel/ViewModel.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/extensions/framework/GameServices.h"
#include "reward_sdk/scenes/QXRewardedVideo.h"

namespace Drelmo::Sorvik::QXSDK {

void QXBoxPayment::Play(const std::string& placement, std::function<void()> paid, std::function<void()> unrewarded) {
  QXRewardedVideo::Play(
      placement, AdType::reward,
      [paid] {
        QXSDKExtends::GameServices::showBoxReward();
        if (paid) paid();
      },
      std::move(unrewarded));
}

bool QXBoxPayment::TapAllowed(ViewModelBase& model) {
  model.ReportEvent_spinClick();
  if (!model.IsUpLimit()) return true;
  QXToastView::ShowLimitTips();
  return false;
}

// With `count` false only the time moves, so the daily count stays as it was.
void QXBoxPayment::MarkShown(ViewModelBase& model, bool count) {
  model.lastShowTime = SDKViewServices::localNow();
  if (count) model.SetCurrentLevel(model.currentLevel() + 1);
}

}  // namespace Drelmo::Sorvik::QXSDK
