/*
 * Holds the replaceable hooks through which view code reaches ads, event reports, coin accounts,
 * amount text and the clock, and gives each its default. The hooks are shared static functions:
 * ResetDefaults fills them with lambdas that forward to the SDK's models, and a file-local object
 * runs it during static initialization. ReportEvent goes through whatever trackEvent holds at that
 * moment, so a replaced hook takes effect at once.
 */
#include "reward_sdk/core/views/SDKViewServices.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/coins/ScoreSysModel.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/report/TrackModel.h"

namespace Drelmo::Sorvik::QXSDK {

std::function<void(const std::string&)> SDKViewServices::hideBanner;
std::function<void(const std::string&)> SDKViewServices::showBanner;
std::function<void(const std::string&, engine::GraphicRaycaster*)> SDKViewServices::showNative;
std::function<void(const std::string&)> SDKViewServices::hideNative;
std::function<void(const std::string&, const SDKViewServices::Props&, std::function<void()>)>
    SDKViewServices::trackEvent;
std::function<void(const std::string&, double)> SDKViewServices::updateScore;
std::function<std::string(double)> SDKViewServices::currencyText;
std::function<SDKViewServices::Clock::time_point()> SDKViewServices::localNow;

// Assigns all eight hooks, so a replacement installed earlier is lost when this runs again.
void SDKViewServices::ResetDefaults() {
  hideBanner = [](const std::string& entrance) { AdModel::HideBanner(entrance); };
  showBanner = [](const std::string& entrance) { AdModel::ShowBanner(entrance); };
  showNative = [](const std::string& entrance, engine::GraphicRaycaster* raycaster) {
    AdModel::ShowNative(entrance, raycaster);
  };
  hideNative = [](const std::string& entrance) { AdModel::HideNative(entrance); };
  trackEvent = [](const std::string& name, const Props& props, std::function<void()> success) {
    TrackModel::ReportEvent(name, props, std::move(success));
  };
  updateScore = [](const std::string& sysCode, double coin) { ScoreInfoSys::UpdateScore(sysCode, coin); };
  currencyText = [](double amount) { return DoubleExtensions::ToCurrencyString(amount, true); };
  localNow = [] { return Clock::now(); };
}

void SDKViewServices::ReportEvent(const std::string& name, const Props& props) {
  engine::json::Json j = engine::json::Json::object();
  for (const auto& [k, v] : props) j[k] = v;
  std::string line = "<color=#737373>上报事件：" + name + " 属性：" + engine::json::Dump(j) + "</color>";
  // The text is captured by value because the hook may run the success callback after this method
  // has returned.
  trackEvent(name, props, [line] { engine::log::Debug(line); });
}

namespace {
// Must stay below the hook definitions: objects in one source file are initialized from top to
// bottom, so the hooks exist before they are assigned.
struct Installer {
  Installer() { SDKViewServices::ResetDefaults(); }
} installer;
}  // namespace

}  // namespace Drelmo::Sorvik::QXSDK
