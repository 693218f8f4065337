#pragma once
#include <functional>

namespace Drelmo::Sorvik::QXSDK {

// The SDK's part of the app's boot: the Android layer (the stand-in unless "android.layer" is "none"), the host
// object, and the login. Until the start-up scene owns the login, `Start` logs in itself: on success it calls
// `onLoggedIn` (by default it creates a root "UIMain" when none exists); on failure it tries again after 0.5 s.
class SDKBoot {
 public:
  static void InstallAndroidLayer();
  static void Start(std::function<void()> onLoggedIn = nullptr);
};

}  // namespace Drelmo::Sorvik::QXSDK
