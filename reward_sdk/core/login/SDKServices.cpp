#include "reward_sdk/core/login/SDKServices.h"

#include <ctime>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using Clock = std::chrono::system_clock;

// Built-in server clock: the synced time plus the real time since the sync; the device clock before any sync.
struct NetClock {
  bool synced = false;
  Clock::time_point netTime;
  std::chrono::steady_clock::time_point syncedAt;
};
NetClock& TheClock() {
  static NetClock clock;
  return clock;
}

void DefaultSync(std::int64_t seconds) {
  TheClock() = NetClock{true, Clock::time_point(std::chrono::seconds(seconds)), std::chrono::steady_clock::now()};
}
Clock::time_point DefaultNow() {
  const NetClock& c = TheClock();
  if (!c.synced) return Clock::now();
  return c.netTime + std::chrono::duration_cast<Clock::duration>(std::chrono::steady_clock::now() - c.syncedAt);
}

void DefaultReport(const std::string& name, const SDKServices::Props& props) {
  PlatformUtil::GetInstance().ReportEvent(name, props, nullptr);
}

void DefaultResetDailyCounts() {
  for (const char* scene : {"BubbleBox", "FloatBox", "PopupBox", "Slot", "ScratchCard", "OfflineBox", "NewLuckyWheel"})
    engine::KeyValueStore::SetInt(std::string(scene) + "_current_level", 0);
}

// The enter-SDK configuration request, reading only what the login needs.
void DefaultEnterSdkConfig(std::function<void(const EnterSdkLimits*)> handler) {
  auto parse = [handler](const std::string& body) {
    auto envelope = SDKTool::ParseEnvelope(body);
    if (!envelope || envelope->code != 0 || !envelope->data.is_object()) {
      engine::log::Debug("<color=#FF0000>请求统一配置失败</color> 返回结果=" + (envelope ? envelope->msg : body));
      if (handler) handler(nullptr);
      return;
    }
    EnterSdkLimits limits;
    const auto& d = envelope->data;
    engine::json::ReadField(d, "QXEnterSdkConfig", "dailyAdLimit", limits.dailyAdLimit);
    engine::json::ReadField(d, "QXEnterSdkConfig", "userDailyAdNum", limits.userDailyAdNum);
    auto announce = d.find("announceConfig");
    if (announce != d.end() && announce->is_object()) {
      auto m = announce->find("marquee");
      if (m != announce->end() && m->is_object()) {
        QXAnnounceMarqueeConfig marquee;
        engine::json::ReadField(*m, "QXAnnounceMarqueeConfig", "content", marquee.content);
        engine::json::ReadField(*m, "QXAnnounceMarqueeConfig", "interval", marquee.interval);
        limits.marquee = marquee;
      }
    }
    if (handler) handler(&limits);
  };
  SDKTool::Start(SDKTool::SendPostRequest(FrameConst::ServerHost() + "/api/game/enter_sdk", "{}", parse,
                                          [handler](const std::string& error) {
                                            engine::log::Debug("<color=#FF0000>请求统一配置失败</color> 返回结果=" + error);
                                            if (handler) handler(nullptr);
                                          }));
}

}  // namespace

std::function<void(std::int64_t)> SDKServices::syncTime;
std::function<Clock::time_point()> SDKServices::nowTime;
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
  TheClock() = NetClock{};
  syncTime = DefaultSync;
  nowTime = DefaultNow;
  report = DefaultReport;
  resetDailyCounts = DefaultResetDailyCounts;
  initUserScoreInfo = [] {};
  isAutoPopOfflineBox = [] { return false; };
  autoShowOfflineBox = [] {};
  getClientConfig = [] { SDKTool::Start(SDKTool::GetConfig(nullptr, nullptr)); };
  getEnterSdkConfig = DefaultEnterSdkConfig;
  removeEnterSdkConfig = [] {};
  marquee = [](const QXAnnounceMarqueeConfig&) {};
  showLogView = [] {};
  showRateView = [] {};
  createAudioManager = [] {};
  timerUpdate = [] {};
  nativeAdUpdate = [] {};
}

namespace {
struct Installer {
  Installer() { SDKServices::ResetDefaults(); }
} installer;

std::tm UtcOf(Clock::time_point t) {
  std::time_t s = Clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&s, &tm);
  return tm;
}
}  // namespace

int SDKServices::DayOfYear(Clock::time_point t) { return UtcOf(t).tm_yday + 1; }
int SDKServices::Year(Clock::time_point t) { return UtcOf(t).tm_year + 1900; }

}  // namespace Drelmo::Sorvik::QXSDK
