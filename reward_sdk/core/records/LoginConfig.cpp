#include "reward_sdk/core/records/LoginConfig.h"

#include "platform/settings/Settings.h"

namespace Drelmo::Sorvik::QXSDK {

LoginConfig LoginConfig::Current() {
  LoginConfig config;
  engine::json::Json j = engine::Settings::GetJson("sdk.loginConfig");
  if (j.is_object()) engine::json::ReadValue(j, config);
  // An empty setting (as shipped) means "not set": the configuration's own customHost stays.
  if (std::string host = engine::Settings::GetString("server.customHost"); !host.empty()) config.customHost = host;
  return config;
}

}  // namespace Drelmo::Sorvik::QXSDK
