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

namespace Drelmo::Sorvik::QXSDK {

void SDKBoot::InstallAndroidLayer() {
  if (engine::Settings::GetString("android.layer") == "none") return;
  if (!engine::android::GetLayer()) engine::android::SetLayer(std::make_shared<engine::android::StandinLayer>());
}

void SDKBoot::Start(std::function<void()> onLoggedIn) {
  InstallAndroidLayer();
  SDKGaming::Ensure();
  QXSDK::SDKInit(
      [onLoggedIn](const LoginInfo& info) {
        engine::log::Debug("login done, user " + std::to_string(info.accountDto.userId));
        if (onLoggedIn) {
          onLoggedIn();
        } else if (!engine::Engine::Current().world().Find("UIMain")) {
          engine::GameObject::Create("UIMain");
        }
      },
      [onLoggedIn] {
        engine::log::Warning("login failed; trying again");
        engine::Engine::Current().scheduler().After(0.5, [onLoggedIn] { Start(onLoggedIn); }, false);
      },
      true);
}

}  // namespace Drelmo::Sorvik::QXSDK
