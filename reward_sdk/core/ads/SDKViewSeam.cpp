#include "reward_sdk/core/ads/SDKViewSeam.h"

#include "reward_sdk/core/views/SDKUIManager.h"

namespace Drelmo::Sorvik::QXSDK {

std::function<void(SceneType)> SDKViewSeam::showView;
std::function<void(SceneType)> SDKViewSeam::hideView;

void SDKViewSeam::Reset() {
  showView = [](SceneType t) { SDKUIManager::Instance().ShowView(t, {}); };
  hideView = [](SceneType t) { SDKUIManager::Instance().HideView(t); };
}

namespace {
struct Installer {
  Installer() { SDKViewSeam::Reset(); }
} installer;
}  // namespace

}  // namespace Drelmo::Sorvik::QXSDK
