/*
 * Boots the SDK core in order: platform layer, host object, views, and last the locale query
 * handed to the language tool.
 */
#include "reward_sdk/core/login/SDKBoot.h"

#include <memory>

#include "platform/android/AndroidBridge.h"
#include "platform/android/StandinLayer.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/views/ViewModule.h"
#include "frame/language/LanguagesTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"

namespace Drelmo::Sorvik::QXSDK {

void SDKBoot::InstallAndroidLayer() {
  if (engine::Settings::GetString("android.layer") == "none") return;
  // A layer set before this call is kept, so one of the app's own must be installed first.
  if (!engine::android::GetLayer()) engine::android::SetLayer(std::make_shared<engine::android::StandinLayer>());
}

void SDKBoot::Install() {
  InstallAndroidLayer();
  SDKGaming::Ensure();
  InstallSdkViews();
  // Only registers the query here; PlatformUtil is asked when the language tool runs it.
  LanguagesTool::SetLocaleQuery([](std::function<void(const std::string&)> reply) {
    PlatformUtil::GetInstance().GetLanguagesAndCountry(std::move(reply));
  });
}

}  // namespace Drelmo::Sorvik::QXSDK
