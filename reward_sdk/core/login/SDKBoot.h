#pragma once

namespace Drelmo::Sorvik::QXSDK {

// The SDK's part of the app's boot: the Android layer (the stand-in unless "android.layer" is "none"), the host
// object and the services the core calls into (log list, notice tips, rate prompt). The login itself is
// started by the start-up scene.
class SDKBoot {
 public:
  static void InstallAndroidLayer();
  static void Install();
};

}  // namespace Drelmo::Sorvik::QXSDK
