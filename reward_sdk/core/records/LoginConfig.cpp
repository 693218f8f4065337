#include "reward_sdk/core/records/LoginConfig.h"

#include "platform/settings/Settings.h"

namespace Drelmo::Sorvik::QXSDK {

LoginConfig LoginConfig::Current() {
  LoginConfig config;
  engine::json::Json j = engine::Settings::GetJson("sdk.loginConfig");
  if (j.is_object()) engine::json::ReadValue(j, config);
  if (engine::Settings::Has("server.customHost")) config.customHost = engine::Settings::GetString("server.customHost");
  return config;
}

}  // namespace Drelmo::Sorvik::QXSDK
