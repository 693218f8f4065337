#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/time/SdkDateTime.h"

namespace Drelmo::Sorvik::QXSDK {

// What the login and the host object read of the enter-SDK configuration.
struct EnterSdkLimits {
  int dailyAdLimit = 0;
  int userDailyAdNum = 0;
  std::optional<QXAnnounceMarqueeConfig> marquee;
};

// Services of the SDK's other parts that the login and the host object call: the server clock, reports, the
// scene models, the coin accounts, the configurations, the log view, the audio host and the ad facade. Each has a
// small built-in form; the owning parts (or the app's boot) replace them with their own.
struct SDKServices {
  using Props = std::map<std::string, std::string>;

  // Server clock: TimeMgr::SyncTime (Unix seconds) and TimeMgr::NowTime.
  static std::function<void(std::int64_t)> syncTime;
  static std::function<SdkDateTime()> nowTime;
  // SDKReport::Report.
  static std::function<void(const std::string&, const Props&)> report;
  // Sets the daily play count of the scene models and the new wheel to 0.
  static std::function<void()> resetDailyCounts;
  // PlayerInfo::InitUserScoreInfo.
  static std::function<void()> initUserScoreInfo;
  // sceneCfg.isAutoPopOfflineBox and OfflineBoxModel::AutoShow.
  static std::function<bool()> isAutoPopOfflineBox;
  static std::function<void()> autoShowOfflineBox;
  // ConfigManager::GetConfig without callbacks.
  static std::function<void()> getClientConfig;
  // EnterSDKConfigManager::GetConfig and RemoveConfig; the handler gets none when the request failed.
  static std::function<void(std::function<void(const EnterSdkLimits*)>)> getEnterSdkConfig;
  static std::function<void()> removeEnterSdkConfig;
  // QXNoticeTipsModel::ReqCallBack.
  static std::function<void(const QXAnnounceMarqueeConfig&)> marquee;
  // SDKGaming::ShowLogView's view (the log view), QXRateView::ShowView, the audio host, per-frame work.
  static std::function<void()> showLogView;
  static std::function<void()> showRateView;
  static std::function<void()> createAudioManager;
  static std::function<void()> timerUpdate;
  static std::function<void()> nativeAdUpdate;

  // Puts every service back to its built-in form (tests).
  static void ResetDefaults();
  // Day of the year (1..366) and year of a server-clock date, from its whole ticks.
  static int DayOfYear(SdkDateTime t) { return t.DayOfYear(); }
  static int Year(SdkDateTime t) { return t.Calendar().year; }
};

}  // namespace Drelmo::Sorvik::QXSDK
