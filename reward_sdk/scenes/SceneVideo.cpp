/*
 * Turns the ad's separate callbacks into one choice among the caller's actions, with a shared flag
 * carrying the earned reward from the reward callbacks to the close.
 */
#include "reward_sdk/scenes/SceneVideo.h"

#include <memory>

#include "reward_sdk/core/ads/AdModel.h"

namespace Drelmo::Sorvik::QXSDK {

void SceneVideo::Play(const std::string& placement, Action watched, Action unwatched, Action loadFailed) {
  // On the heap so that every copy of the callbacks sees one value; a bool captured by value would
  // leave close reading its own false.
  auto rewarded = std::make_shared<bool>(false);
  auto earn = [rewarded] { *rewarded = true; };
  auto run = [](const Action& a) {
    if (a) a();
  };
  AdModel::Play(placement, AdType::reward, BannerType::size_smart,
                {{adCallbackType::playFinish, earn},
                 {adCallbackType::rewardFinish, earn},
                 {adCallbackType::loadFail, [run, unwatched, loadFailed] { run(loadFailed ? loadFailed : unwatched); }},
                 {adCallbackType::willShowFail, [run, unwatched] { run(unwatched); }},
                 {adCallbackType::close, [run, rewarded, watched, unwatched] { run(*rewarded ? watched : unwatched); }}});
}

}  // namespace Drelmo::Sorvik::QXSDK
