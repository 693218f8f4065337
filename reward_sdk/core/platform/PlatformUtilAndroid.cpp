/*
 * Turns platform operations into static Java calls on one bridge class, all through Call, which
 * logs a failure and leaves the caller to pick a default. Operations that answer later first bind
 * a callback with SDKGaming and pass its id as the last argument, and the answer comes back under
 * that id. Single answers go through BindOnce with one time-out, while PlayAd binds an entry for
 * many events and runs its own timer. Results returned at once are read by exact type, and another
 * type counts as a failure.
 */
#include "reward_sdk/core/platform/PlatformUtilAndroid.h"

#include <cmath>
#include <sstream>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/Scheduler.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/records/LoginConfig.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::android::Activity;
using engine::android::Value;

// Starting from object() makes an empty map an empty JSON object, so the Java side gets an object
// in either case.
std::string MapJson(const PlatformUtil::TextMap& values) {
  engine::json::Json j = engine::json::Json::object();
  for (const auto& [k, v] : values) j[k] = v;
  return engine::json::Dump(j);
}

// Writes a coin amount as text that does not depend on the device. The classic locale keeps the
// decimal point a point, and 15 digits show 0.1 as "0.1" and 1234567 in full, where the default 6
// digits would give "1.23457e+06". From 1e15 upwards the text takes exponent form.
std::string DecimalText(double v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(15);
  out << v;
  return out.str();
}

// These events end a play. PlayAd reacts to them by closing it and starting the grace time.
bool IsFinalAdEvent(const std::string& event) {
  return event == "close" || event == "loadFail" || event == "willShowFail";
}

// The events that PlayAd still passes on after the play has closed.
bool IsRewardAdEvent(const std::string& event) { return event == "playFinish" || event == "rewardFinish"; }

// One ad play as the bridge sees it: waiting for its first result, running, closed (only a reward is still
// taken, for the grace time) or failed by time-out (what still arrives is logged).
struct AdPlay {
  // A play moves from Waiting to Running with its first event, to Closed with a final one, and
  // from Waiting to Failed by time-out. Closed and Failed are not left again; the entry is removed
  // from there.
  enum class Phase { Waiting, Running, Closed, Failed };
  std::string id;
  Phase phase = Phase::Waiting;
  // Id of the one pending timer, 0 when none is pending. Code that cancels the timer or sees it
  // fire must set this back to 0 or store a new id.
  engine::Scheduler::TimerId timer = 0;
};

}  // namespace

// The activity is read once here and handed to the later calls that need one.
PlatformUtilAndroid::PlatformUtilAndroid()
    : bridgeClass_(engine::Settings::GetString("android.bridgeClass", "com.drelmo.sorvik.sdk.SdkBridge")),
      currentActivity_(engine::android::CurrentActivity()) {}

engine::android::CallResult PlatformUtilAndroid::Call(const std::string& method, const Args& args) {
  engine::android::CallResult result = engine::android::CallStatic(bridgeClass_, method, args);
  if (!result.ok) engine::log::Warning("调用java方法" + method + "出现异常:" + result.error);
  return result;
}

std::string PlatformUtilAndroid::BindOnce(Callback callback, std::string timeoutReply) {
  SDKGaming::BindOptions options;
  options.timeoutSeconds = ReplyTimeoutSeconds();
  // The handler keeps its own copies of the callback and the reply, since it can run long after
  // this method has returned.
  options.onTimeout = [callback, timeoutReply] {
    if (callback) callback(timeoutReply);
  };
  return SDKGaming::Ensure().bindCallBack(callback, std::move(options));
}

void PlatformUtilAndroid::CallWithReply(const std::string& method, Args args, Callback callback,
                                        std::string timeoutReply) {
  // Binding comes before the call because the id is itself an argument. It goes last:
  // GetUserCoinInfo("s") sends "s", then the id.
  std::string id = BindOnce(callback, std::move(timeoutReply));
  args.emplace_back(id);
  // A call that failed never replies: the entry stays until its time-out gives the failure reply.
  Call(method, args);
}

void PlatformUtilAndroid::CopyToClipBoard(const std::string& content) { Call("copyToClipBoard", {currentActivity_, content}); }

void PlatformUtilAndroid::RequestIDFA(Callback) { engine::log::Debug("<color=#FF0000>Android暂不支持此接口调用</color>"); }

void PlatformUtilAndroid::LoginAgain(Callback callback) { CallWithReply("loginAgain", {}, callback, "0"); }

void PlatformUtilAndroid::SDKInit(Callback callback) {
  CallWithReply("sdkInit", {engine::json::WriteRecord(LoginConfig::Current())}, callback, "0");
}

void PlatformUtilAndroid::PlayAd(const std::string& adPlacement, const std::string& adType,
                                 const std::string& bannerType, Callback callback) {
  // One id takes every event of the play. The first must come within the ad wait; after the final one the entry
  // stays for the reward grace time, and after a time-out as long as the wait again, then it is removed.
  SDKGaming& host = SDKGaming::Ensure();
  // The timers hold this reference instead of the plain one and ask it again when they fire,
  // because the host may be gone by then.
  engine::Ref<SDKGaming> hostRef(&host);
  // Shared by the bound callback and the timers, so it lives as long as one of them can still run.
  auto play = std::make_shared<AdPlay>();
  using Phase = AdPlay::Phase;
  // Replaces the play's timer; when it fires it runs `then`, or without one removes the entry.
  auto schedule = [hostRef, play](double seconds, std::function<void()> then) {
    SDKGaming* h = hostRef.get();
    if (!h) return;
    // Cancelling first keeps at most one timer per play, so an earlier deadline can't fire after a
    // newer one has been set.
    if (play->timer) engine::Scheduler::Current().Cancel(play->timer);
    play->timer = engine::Scheduler::Current().After(
        seconds,
        [hostRef, play, then] {
          // Cleared before `then` runs, because `then` may call schedule again, which would
          // otherwise try to cancel the timer that is firing.
          play->timer = 0;
          if (then)
            then();
          else if (SDKGaming* host = hostRef.get())
            host->unbindCallBack(play->id);
        },
        false, h);
  };
  play->id = host.bindCallBack(
      [callback, play, schedule](const std::string& event) {
        switch (play->phase) {
          case Phase::Failed:
            engine::log::Warning("ad play " + play->id + " had already failed; its late result " + event +
                                 " is dropped");
            return;
          case Phase::Closed:
            // A reward is passed on but leaves the phase and the grace timer as they are. With the
            // default 3 seconds, a "close" at second 10 lets a "rewardFinish" at second 12
            // through, and the entry is removed at second 13.
            if (!IsRewardAdEvent(event)) {
              engine::log::Debug("ad play " + play->id + " is closed; result " + event + " dropped");
              return;
            }
            break;
          case Phase::Waiting:
          case Phase::Running:
            play->phase = Phase::Running;
            // A final event may also be the very first one, such as "loadFail" while still
            // waiting; schedule then replaces the wait timer with the grace timer.
            if (IsFinalAdEvent(event)) {
              play->phase = Phase::Closed;
              schedule(AdRewardGraceSeconds(), nullptr);
            } else if (play->timer) {
              // The first event that isn't final ends the ad wait. From here the play has no time
              // limit until a final event sets the grace timer, so a long video is not cut off.
              engine::Scheduler::Current().Cancel(play->timer);
              play->timer = 0;
            }
            break;
        }
        if (callback) callback(event);
      },
      SDKGaming::BindOptions{false, 0, nullptr});
  schedule(AdReplyTimeoutSeconds(), [play, callback, schedule] {
    // Nothing came in time: the play fails; what arrives later is only logged.
    engine::log::Warning("no Android reply for ad play " + play->id + "; it fails");
    // Set before the caller hears of the failure, so that a late event can't follow the
    // "loadFail". With the default 60 seconds, the play fails at second 60, late events are logged
    // until second 120, and then the entry is removed.
    play->phase = Phase::Failed;
    schedule(AdReplyTimeoutSeconds(), nullptr);
    if (callback) callback("loadFail");
  });
  // A call the layer refused never sends a result: the play fails now instead of at the time-out.
  if (!Call("playAd", {currentActivity_, adPlacement, adType, bannerType, play->id}).ok) {
    // The wait timer is already running at this point. Left alone, it would report "loadFail" a
    // second time.
    if (play->timer) engine::Scheduler::Current().Cancel(play->timer);
    play->timer = 0;
    host.unbindCallBack(play->id);
    if (callback) callback("loadFail");
  }
}

void PlatformUtilAndroid::GetCoinConfigList(Callback callback) { CallWithReply("getCoinConfigList", {}, callback, "0"); }

void PlatformUtilAndroid::GetUserCoinInfo(const std::string& sysCode, Callback callback) {
  CallWithReply("getUserCoinInfo", {sysCode}, callback, "0");
}

void PlatformUtilAndroid::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                                 Callback callback) {
  CallWithReply("getUserCoinInfoSysCode", {sysCode, coinCode}, callback, "0");
}

void PlatformUtilAndroid::GenerateCoinSysCode(const std::string& sysCode, Callback callback) {
  CallWithReply("generateCoinSysCode", {sysCode}, callback, "0");
}

void PlatformUtilAndroid::AddUserScore(const std::string& sysCode, const std::string& coinCode,
                                       const std::string& backup, double coinCount, Callback callback) {
  // The amount crosses the bridge as text, not as a double. SubUserScore does the same.
  CallWithReply("addUserScore", {sysCode, coinCode, backup, DecimalText(coinCount)}, callback, "0");
}

void PlatformUtilAndroid::SubUserScore(const std::string& sysCode, const std::string& coinCode,
                                       const std::string& backup, double coinCount, Callback callback) {
  CallWithReply("subUserScore", {sysCode, coinCode, backup, DecimalText(coinCount)}, callback, "0");
}

void PlatformUtilAndroid::ReportEvent(const std::string& eventName, const TextMap& values, Callback callback) {
  CallWithReply("reportEvent", {eventName, MapJson(values)}, callback, "0");
}

void PlatformUtilAndroid::ReportAFEvent(const std::string& eventName, const TextMap& values) {
  Call("reportAFEvent", {currentActivity_, eventName, MapJson(values)});
}

void PlatformUtilAndroid::ReportUserProfile(const TextMap& userData, Callback callback) {
  CallWithReply("reportUserProfile", {MapJson(userData)}, callback, "0");
}

void PlatformUtilAndroid::OpenWithdraw(const std::string& sysCode, Callback callback) {
  CallWithReply("openWithdraw", {currentActivity_, sysCode}, callback, "0");
}

void PlatformUtilAndroid::GetLanguagesAndCountry(Callback callback) {
  // The time-out reply is an empty string here, unlike the "0" of most other requests, so callers
  // have to test for that.
  CallWithReply("getLanguagesAndCountry", {}, callback, "");
}

void PlatformUtilAndroid::OpenRateGuide() {
  // Handled by a hook and not by the bridge; without a hook nothing happens.
  if (SDKServices::showRateView) SDKServices::showRateView();
}

void PlatformUtilAndroid::ShowMediationDebugger() { Call("showMediationDebugger", {currentActivity_}); }
void PlatformUtilAndroid::InitApplovinMax() { Call("initApplovinMax", {currentActivity_}); }

int PlatformUtilAndroid::GetVersionCode() {
  auto r = Call("getVersionCode", {currentActivity_});
  auto* v = std::get_if<std::int32_t>(&r.value);
  // get_if gives null when the value has another type, so 0 stands for a failed call as well as
  // for an unexpected type.
  return r.ok && v ? *v : 0;
}

void PlatformUtilAndroid::SendEmail(const std::string& addresses, const std::string& title, const std::string& text) {
  Call("composeEmail", {currentActivity_, addresses, title, text});
}

void PlatformUtilAndroid::SetAdLimitConfig(int dailyAdLimit, int userDailyAdNum) {
  std::int64_t nowMs = SDKServices::nowTime().UnixMilliseconds();
  // The casts fix the argument types the bridge sees: a 64-bit time in milliseconds and two 32-bit
  // counts.
  Call("setAdLimitConfig", {nowMs, static_cast<std::int32_t>(dailyAdLimit), static_cast<std::int32_t>(userDailyAdNum)});
}

void PlatformUtilAndroid::Invite(Callback callback) {
  auto config = PrepareInvite();
  // Without a login the callback gets "" before this method returns, the same text as on a
  // time-out, so the caller handles both alike.
  if (!config) {
    engine::log::Warning("invite needs a login record");
    if (callback) callback("");
    return;
  }
  std::string json = ShareJson(*config);
  std::string id = BindOnce(callback, "");
  Call("share", {currentActivity_, json, id});
}

// Gives three different outcomes: nullopt when the call failed or returned no string, an empty
// string when the id is all zeros, and otherwise the id itself.
std::optional<std::string> PlatformUtilAndroid::GetAdId() {
  auto r = Call("getAdId", {});
  auto* s = std::get_if<std::string>(&r.value);
  if (!r.ok || !s) return std::nullopt;
  if (*s == "00000000-0000-0000-0000-000000000000") return std::string();
  return *s;
}

std::optional<std::string> PlatformUtilAndroid::GetLazadaMacro(const std::string& token, const std::string& eventId) {
  auto r = Call("getLazadaMacro", {currentActivity_, token, eventId});
  auto* s = std::get_if<std::string>(&r.value);
  if (!r.ok || !s) return std::nullopt;
  return *s;
}

void PlatformUtilAndroid::OpenLazada(const std::string& deeplink, const std::string& clickUrl) {
  Call("openLazada", {currentActivity_, deeplink, clickUrl});
}

void PlatformUtilAndroid::OpenGame(const std::string& pkgName, const std::string& clsName,
                                   const std::string& oneLinkUrl, Callback callback) {
  CallWithReply("openGame", {currentActivity_, pkgName, clsName, oneLinkUrl}, callback, "0");
}

void PlatformUtilAndroid::InitOKSpin(const std::string& okSpinAppKey, const std::vector<std::string>& placementIds) {
  Call("initOKSpin", {currentActivity_, okSpinAppKey, placementIds});
}

bool PlatformUtilAndroid::IsOKSpinReady(const std::string& placementId) {
  auto r = Call("isOKSpinReady", {placementId});
  auto* b = std::get_if<bool>(&r.value);
  // True needs a successful call, a bool result and the value true; each other case counts as not
  // ready.
  return r.ok && b && *b;
}

void PlatformUtilAndroid::OpenOKSpin(const std::string& placementId) { Call("openOKSpin", {placementId}); }
void PlatformUtilAndroid::ShowBanner() { Call("showBanner", {}); }
void PlatformUtilAndroid::HideBanner() { Call("hideBanner", {}); }

bool PlatformUtilAndroid::IsInstalled(const std::string& packageName) {
  auto r = Call("isInstalled", {currentActivity_, packageName});
  auto* b = std::get_if<bool>(&r.value);
  return r.ok && b && *b;
}

float PlatformUtilAndroid::GetFirstAdEcpm() {
  auto r = Call("getFirstAdEcpm", {currentActivity_});
  auto* f = std::get_if<float>(&r.value);
  // NaN and infinity become 0 too, so callers can calculate with the result without a check of
  // their own.
  return r.ok && f && std::isfinite(*f) ? *f : 0.0f;
}

bool PlatformUtilAndroid::ShowNativeAd(const std::string& pageName) {
  auto r = Call("showNative", {pageName});
  auto* b = std::get_if<bool>(&r.value);
  return r.ok && b && *b;
}

void PlatformUtilAndroid::HideNativeAd(bool isReload) { Call("hideNative", {isReload}); }

}  // namespace Drelmo::Sorvik::QXSDK
