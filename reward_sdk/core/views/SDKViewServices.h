#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace engine {
class GraphicRaycaster;
}

namespace Drelmo::Sorvik::QXSDK {

// What the view manager, the view bases and the scene models need from the SDK's ad facade, event reports, coin
// accounts and amount text, and the local clock. Each has a small built-in form; the owning parts replace them.
struct SDKViewServices {
  using Props = std::map<std::string, std::string>;
  using Clock = std::chrono::system_clock;

  // AdModel::HideBanner / ShowBanner by entrance name; ShowNative / HideNative on a view.
  static std::function<void(const std::string&)> hideBanner;
  static std::function<void(const std::string&)> showBanner;
  static std::function<void(const std::string&, engine::GraphicRaycaster*)> showNative;
  static std::function<void(const std::string&)> hideNative;
  // TrackModel::ReportEvent(name, properties, success): success runs once the event is taken.
  static std::function<void(const std::string&, const Props&, std::function<void()>)> trackEvent;
  // ScoreInfoSys::UpdateScore(sysCode, coin).
  static std::function<void(const std::string&, double)> updateScore;
  // DoubleExtensions::ToCurrencyString(amount, true).
  static std::function<std::string(double)> currencyText;
  // The device's local date-time (view open times, scene show times).
  static std::function<Clock::time_point()> localNow;

  static void ResetDefaults();
  // Reports an event through trackEvent and logs it once taken: "<color=#737373>上报事件：name 属性：{json}</color>".
  static void ReportEvent(const std::string& name, const Props& props);
};

}  // namespace Drelmo::Sorvik::QXSDK
