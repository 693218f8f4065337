/*
 * Plays an ad and reduces its callbacks to two outcomes: `earned` runs at close if a finish event
 * came first, and `missed` runs at a close without one or when loading or showing fails.
 */
#include "reward_sdk/scenes/QXRewardedVideo.h"

#include <memory>

namespace Drelmo::Sorvik::QXSDK {

void QXRewardedVideo::Play(const std::string& placement, AdType type, std::function<void()> earned,
                           std::function<void()> missed) {
  // Shared by the copied callbacks, which can run after this call's locals are gone.
  auto rewarded = std::make_shared<bool>(false);
  auto earn = [rewarded] { *rewarded = true; };
  auto miss = [missed] {
    if (missed) missed();
  };
  AdModel::Play(placement, type, BannerType::size_smart,
                {{adCallbackType::playFinish, earn},
                 {adCallbackType::rewardFinish, earn},
                 {adCallbackType::loadFail, miss},
                 {adCallbackType::willShowFail, miss},
                 {adCallbackType::close, [rewarded, earned, miss] {
                    if (!*rewarded) return miss();
                    if (earned) earned();
                  }}});
}

}  // namespace Drelmo::Sorvik::QXSDK
