/*
 * Supplies what the platform implementations share: the single PlatformUtil instance, the invite
 * settings and the bridge time limits. GetInstance creates an implementation at first use, unless
 * SetInstance has put one in place, and later calls return the same object. An implementation's
 * Invite calls PrepareInvite first and turns the result into text with ShareJson.
 */
#include "reward_sdk/core/platform/PlatformUtil.h"

#include "platform/json/Json.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtilAndroid.h"
#include "reward_sdk/core/platform/PlatformUtilDefault.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {
std::unique_ptr<PlatformUtil>& InstanceRef() {
  static std::unique_ptr<PlatformUtil> instance;
  return instance;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}
}  // namespace

std::function<InviteShareConfig()> PlatformUtil::shareConfig = [] { return InviteShareConfig{}; };
std::function<std::string()> PlatformUtil::currentCountry = [] { return std::string(); };

PlatformUtil& PlatformUtil::GetInstance() {
  auto& instance = InstanceRef();
  // The setting is read just when no instance is held, so a later change has no effect until
  // SetInstance(nullptr) clears the choice.
  if (!instance) {
    if (engine::Settings::GetString("sdk.platform") == "default")
      instance = std::make_unique<PlatformUtilDefault>();
    else
      instance = std::make_unique<PlatformUtilAndroid>();
  }
  return *instance;
}

void PlatformUtil::SetInstance(std::unique_ptr<PlatformUtil> util) { InstanceRef() = std::move(util); }

std::optional<InviteShareConfig> PlatformUtil::PrepareInvite() {
  if (!FrameConst::loginInfo) return std::nullopt;
  InviteShareConfig config = shareConfig ? shareConfig() : InviteShareConfig{};
  config.inviteCode = FrameConst::loginInfo->accountDto.inviteCode;
  std::string country = currentCountry ? currentCountry() : "";
  std::string text = config.ShareContentDefault;
  // The loop runs to the end, so the last match wins: with two filled "US" entries the second
  // one's text is used. Blank content is skipped and leaves the text found so far, which starts as
  // ShareContentDefault.
  for (const auto& entry : config.ShareContents)
    if (entry.CountryCode == country && !Trim(entry.content).empty()) text = entry.content;
  config.ShareContent = text;
  return config;
}

std::string PlatformUtil::ShareJson(const InviteShareConfig& c) {
  engine::json::Json j = engine::json::Json::object();
  j["OneLinkId_Android"] = c.OneLinkId_Android;
  j["OneLinkId"] = c.OneLinkId;
  j["ShareContentDefault"] = c.ShareContentDefault;
  j["ShareContent"] = c.ShareContent;
  j["inviteCode"] = c.inviteCode;
  return engine::json::Dump(j);
}

double PlatformUtil::ReplyTimeoutSeconds() { return engine::Settings::GetDouble("sdk.bridgeReplyTimeoutSeconds", 30); }
double PlatformUtil::AdReplyTimeoutSeconds() { return engine::Settings::GetDouble("sdk.adReplyTimeoutSeconds", 60); }
double PlatformUtil::AdRewardGraceSeconds() { return engine::Settings::GetDouble("sdk.adRewardGraceSeconds", 3); }

}  // namespace Drelmo::Sorvik::QXSDK
