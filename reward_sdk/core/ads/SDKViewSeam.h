#pragma once
#include <functional>

#include "reward_sdk/core/records/SceneType.h"

namespace Drelmo::Sorvik::QXSDK {

// How the ads and the request models open and close the SDK's scene views (ad-load, ad-limit, loading) with no
// listener: SDKUIManager::ShowView / HideView; tests replace them with recorders.
struct SDKViewSeam {
  static std::function<void(SceneType)> showView;
  static std::function<void(SceneType)> hideView;
  static void Reset();

  static void Show(SceneType type) {
    if (showView) showView(type);
  }
  static void Hide(SceneType type) {
    if (hideView) hideView(type);
  }
};

}  // namespace Drelmo::Sorvik::QXSDK
