#pragma once

namespace Drelmo::Sorvik::QXSDK {

// The core's part of the app's boot: the Android layer (the stand-in unless "android.layer" is "none"), the host
// object, the core's views and the locale query. The services the core calls in higher layers (log view, notice
// tips, rate prompt) are installed by the app's composition; the login is started by the start-up scene.
class SDKBoot {
 public:
  static void InstallAndroidLayer();
  static void Install();
};

}  // namespace Drelmo::Sorvik::QXSDK
