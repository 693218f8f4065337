#pragma once
#include <functional>
#include <string>

#include "reward_sdk/core/ads/AdModel.h"

namespace Drelmo::Sorvik::QXSDK {

// A rewarded video whose effect waits for its close: playFinish or rewardFinish earn it, and the close then runs
// `earned`; a close without the reward, a failed load or a failed show runs `missed` instead.
struct QXRewardedVideo {
  static void Play(const std::string& placement, AdType type, std::function<void()> earned,
                   std::function<void()> missed = {});
};

}  // namespace Drelmo::Sorvik::QXSDK
