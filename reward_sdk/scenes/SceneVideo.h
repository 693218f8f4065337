#pragma once
#include <functional>
#include <string>

namespace Drelmo::Sorvik::QXSDK {

// The rewarded video of a scene page's play: playFinish or rewardFinish marks it watched; its close then runs
// `watched`, or `unwatched` when it was closed early. A failed show runs `unwatched`, a failed load `loadFailed`
// (`unwatched` when none is given).
class SceneVideo {
 public:
  using Action = std::function<void()>;
  static void Play(const std::string& placement, Action watched, Action unwatched, Action loadFailed = {});
};

}  // namespace Drelmo::Sorvik::QXSDK
