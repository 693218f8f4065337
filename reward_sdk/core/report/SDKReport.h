#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Drelmo::Sorvik::QXSDK {

// Event names of the SDK's own reports.
struct SDKReportEvent {
  static constexpr const char* login = "sdk_login";
  static constexpr const char* adRebate = "ad_rebate";
  static constexpr const char* double_reward = "sdk_double_reward";
  static constexpr const char* online_time = "online_time";
  static constexpr const char* achievement_ad_click = "achievement_ad_click";
  static constexpr const char* achievement_ad_show = "achievement_ad_show";
  static constexpr const char* achievement_ad_success = "achievement_ad_success";
  static constexpr const char* achievement_ad_failed = "achievement_ad_failed";
  static constexpr const char* game_pass = "game_pass";
  static constexpr const char* game_in = "game_in";
  static constexpr const char* key_event = "key_event";
  static constexpr const char* reward_get = "reward_get";
  static constexpr const char* reward_double_get = "reward_double_get";
  static constexpr const char* page_take = "page_take";
  static constexpr const char* lucky_wheel_play = "lucky_wheel_play";
};

// The SDK's named reports. Durations are two-decimal texts in the device's number format; counts and levels are
// plain decimal texts.
class SDKReport {
 public:
  using Values = std::map<std::string, std::string>;

  // Logs the event and forwards it with no reply actions.
  static void Report(const std::string& eventName, const std::optional<Values>& values = std::nullopt);
  // Logs an attribution event and forwards it.
  static void ReportAF(const std::string& eventName, const Values& values);

  static void TrackLogin(double interval, bool isSuccessful);
  static void TrackAdRebate(double interval, bool isSuccessful);
  static void TrackDoubleReward(double interval, const std::string& pageName);
  static void TrackOnlineTime(int time);
  static void TrackGamePass(int level, std::optional<Values> values = std::nullopt);
  static void TrackGameIn(int level, std::optional<Values> values = std::nullopt);
  static void AchievementAdClick();
  static void AchievementAdShow();
  static void AchievementAdSuccess();
  static void AchievementAdFailed();
  static void TrackKeyEvent(const std::optional<std::vector<std::string>>& values);

  // The stored "ad_rebate_count".
  static int AdRebateAddCount();
  static void SetAdRebateAddCount(int value);

  // Two-decimal text in the device's number format ("1,234.50" in English).
  static std::string TwoDecimals(double value);
};

}  // namespace Drelmo::Sorvik::QXSDK
