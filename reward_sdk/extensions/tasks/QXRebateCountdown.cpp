/*
 * Turns frame time into whole-second ticks; at zero it stands still until Start, and Advance asks
 * for another reload only after ReloadFailed has set the wait.
 */
#include "reward_sdk/extensions/tasks/QXRebateCountdown.h"

#include <algorithm>

#include "frame/timing/TimeHelper.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXRebateCountdown::Start(int serverTimeLeft) {
  timeLeft_ = serverTimeLeft + 1;
  oneTime_ = 0;
  reloading_ = false;
  retryIn_ = -1;
}

bool QXRebateCountdown::Advance(double dt) {
  if (dt <= 0) return false;
  if (reloading_) {
    if (retryIn_ < 0) return false;
    retryIn_ -= dt;
    if (retryIn_ > 0) return false;
    retryIn_ = -1;
    return true;
  }
  oneTime_ += dt;
  // A long frame gives several ticks: with 0.4 s held over, a dt of 2 s takes off two seconds and
  // keeps 0.4.
  while (oneTime_ >= 1) {
    oneTime_ -= 1;
    --timeLeft_;
    if (timeLeft_ == 0) {
      reloading_ = true;
      oneTime_ = 0;
      return true;
    }
  }
  return false;
}

void QXRebateCountdown::ReloadFailed() {
  if (reloading_) retryIn_ = kRetrySeconds;
}

std::string QXRebateCountdown::Text() const { return TimeHelper::TimeText(std::max(0, timeLeft_), false); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
