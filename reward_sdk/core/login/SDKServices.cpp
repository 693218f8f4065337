/*
 * Holds the replaceable functions through which the login and the host object reach the clock,
 * reports, scene models, configurations, audio and ads, and fills them with built-in forms. The
 * login code calls them without testing for empty ones, so a static object runs ResetDefaults
 * while the program loads. A replacement assigned later stays until ResetDefaults runs again and
 * overwrites it.
 */
#include "reward_sdk/core/login/SDKServices.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/SDKResConfig.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/core/report/SDKReport.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/core/time/TimerManager.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

// A scene with a daily count must be listed here, or its plays carry over into the next day.
void DefaultResetDailyCounts() {
  BubbleModel::Instance().SetCurrentLevel(0);
  FloatModel::Instance().SetCurrentLevel(0);
  PopupBoxModel::Instance().SetCurrentLevel(0);
  SlotModel::Instance().SetCurrentLevel(0);
  ScratchCardModel::Instance().SetCurrentLevel(0);
  OfflineBoxModel::Instance().SetCurrentLevel(0);
  engine::KeyValueStore::SetInt("NewLuckyWheel_current_level", 0);
}

// What the login and the host object read of the enter-SDK configuration.
void DefaultEnterSdkConfig(std::function<void(const EnterSdkLimits*)> handler) {
  EnterSDKConfigManager::Instance().GetConfig([handler](const QXEnterSdkConfig* config) {
    // Without a handler the configuration is still requested and only its result is dropped.
    if (!handler) return;
    if (!config) return handler(nullptr);
    // Lives on the stack for the length of the handler call, so a handler must copy what it wants
    // to keep. Without an announceConfig the marquee stays empty, and the login then shows none.
    EnterSdkLimits limits;
    limits.dailyAdLimit = config->dailyAdLimit;
    limits.userDailyAdNum = config->userDailyAdNum;
    if (config->announceConfig) limits.marquee = config->announceConfig->marquee;
    handler(&limits);
  });
}

}  // namespace

// These definitions must stay above the installer at the end: statics of one source file are
// constructed from top to bottom, and it assigns to them.
std::function<void(std::int64_t)> SDKServices::syncTime;
std::function<SdkDateTime()> SDKServices::nowTime;
std::function<void(const std::string&, const SDKServices::Props&)> SDKServices::report;
std::function<void()> SDKServices::resetDailyCounts;
std::function<void()> SDKServices::initUserScoreInfo;
std::function<bool()> SDKServices::isAutoPopOfflineBox;
std::function<void()> SDKServices::autoShowOfflineBox;
std::function<void()> SDKServices::getClientConfig;
std::function<void(std::function<void(const EnterSdkLimits*)>)> SDKServices::getEnterSdkConfig;
std::function<void()> SDKServices::removeEnterSdkConfig;
std::function<void(const QXAnnounceMarqueeConfig&)> SDKServices::marquee;
std::function<void()> SDKServices::showLogView;
std::function<void()> SDKServices::showRateView;
std::function<void()> SDKServices::createAudioManager;
std::function<void()> SDKServices::timerUpdate;
std::function<void()> SDKServices::nativeAdUpdate;

void SDKServices::ResetDefaults() {
  // Resets the clock itself as well as the two entries that use it.
  TimeMgr::Instance().Reset();
  syncTime = [](std::int64_t seconds) { TimeMgr::Instance().SyncTime(seconds); };
  nowTime = [] { return TimeMgr::Instance().NowTime(); };
  report = [](const std::string& name, const Props& props) { SDKReport::Report(name, props); };
  resetDailyCounts = DefaultResetDailyCounts;
  initUserScoreInfo = PlayerInfo::InitUserScoreInfo;
  // A missing SDKConfig counts as "do not pop up".
  isAutoPopOfflineBox = [] {
    const SDKConfig* config = SDKConfig::Instance();
    return config && config->sceneCfg.isAutoPopOfflineBox;
  };
  autoShowOfflineBox = [] { OfflineBoxModel::Instance().AutoShow(nullptr); };
  getClientConfig = [] { ConfigManager::Instance().GetConfig(); };
  getEnterSdkConfig = DefaultEnterSdkConfig;
  removeEnterSdkConfig = [] { EnterSDKConfigManager::Instance().RemoveConfig(); };
  // Does nothing, but is not empty: calling an empty std::function would throw. The same holds for
  // the two views below.
  marquee = [](const QXAnnounceMarqueeConfig&) {};
  showLogView = [] {};
  showRateView = [] {};
  createAudioManager = [] { AudioManager::Create(); };
  timerUpdate = [] { TimerManager::Instance().DoUpdate(); };
  nativeAdUpdate = AdModel::NativeCoverCheck;
}

namespace {
// Runs ResetDefaults at load. Static constructors in other source files must not rely on it, as
// the order between files is not fixed.
struct Installer {
  Installer() { SDKServices::ResetDefaults(); }
} installer;
}  // namespace

}  // namespace Drelmo::Sorvik::QXSDK
