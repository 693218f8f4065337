/*
 * Stands in for the Android layer where there is none. Coin queries go to the coin server through
 * CoinRequest, ads are simulated by sending their events at once, and the rest logs, opens a URL
 * or returns a fixed value. The daily ad cap and count live in KeyValueStore, where
 * SetAdLimitConfig writes them, AtCap compares them and PlayNow raises the count. Operations that
 * end in NotSupported never call their callback, so a caller must not wait for one.
 */
#include "reward_sdk/core/platform/PlatformUtilDefault.h"

#include "platform/device/Device.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/records/LoginConfig.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::KeyValueStore;
using engine::json::Json;

void NotSupported() { engine::log::Debug("<color=#FF0000>编辑器暂不支持此接口调用</color>"); }

// Lets callers pass an empty callback, which is simply skipped.
void Reply(const PlatformUtil::Callback& callback, const std::string& text) {
  if (callback) callback(text);
}

std::string MapJson(const PlatformUtil::TextMap& values) {
  Json j = Json::object();
  for (const auto& [k, v] : values) j[k] = v;
  return engine::json::Dump(j);
}

}  // namespace

bool PlatformUtilDefault::IsNewUser = false;

// Wraps the codes in a "data" object. A null coinCode leaves the field out, while a pointer to an
// empty string still sends it: CoinBody("a") holds just sysCode "a".
std::string PlatformUtilDefault::CoinBody(const std::string& sysCode, const std::string* coinCode) {
  Json data = Json::object();
  data["sysCode"] = sysCode;
  if (coinCode) data["coinCode"] = *coinCode;
  Json body = Json::object();
  body["data"] = data;
  return engine::json::Dump(body);
}

// Posts to the coin server and answers in one text form: "1|" plus JSON on success, "0" on
// failure. valuePath names the keys to follow inside the reply's data, so {"userCoin"} returns
// that member alone and an empty path returns all of data.
void PlatformUtilDefault::CoinRequest(const std::string& path, std::string body, std::vector<std::string> valuePath,
                                      Callback callback) {
  auto onReply = [callback, valuePath](const std::string& text) {
    auto envelope = SDKTool::ParseEnvelope(text);
    // An unreadable reply and a non-zero code both count as failure. The log shows the server's
    // message if there is one, else the raw text.
    if (!envelope || envelope->code != 0) {
      engine::log::Debug("<color=#FF0000>查询积分失败</color> 返回结果=" + (envelope ? envelope->msg : text));
      Reply(callback, "0");
      return;
    }
    // Points into the envelope, which outlives the walk, so no JSON is copied on the way down.
    const Json* value = &envelope->data;
    for (const auto& key : valuePath) {
      // Each key is checked before the step down, so a missing one ends in "0" with its name in
      // the log, not in a lookup of an absent member.
      if (!value->is_object() || !value->contains(key)) {
        engine::log::Debug("<color=#FF0000>查询积分失败</color> 返回结果=missing " + key);
        Reply(callback, "0");
        return;
      }
      value = &(*value)[key];
    }
    Reply(callback, "1|" + engine::json::Dump(*value));
  };
  auto onFail = [callback](const std::string& error) {
    engine::log::Debug("<color=#FF0000>查询积分失败</color> 返回结果=" + error);
    Reply(callback, "0");
  };
  SDKTool::Start(SDKTool::SendPostRequest(FrameConst::CoinServerHost() + path, std::move(body), onReply, onFail));
}

void PlatformUtilDefault::CopyToClipBoard(const std::string& content) { engine::Device::SetClipboard(content); }
void PlatformUtilDefault::RequestIDFA(Callback) { NotSupported(); }
// Both logins share one path here and so fail in the same way after the same wait.
void PlatformUtilDefault::LoginAgain(Callback callback) { SDKInit(callback); }
void PlatformUtilDefault::SDKInit(Callback callback) {
  // There is no account service to ask here: after the bounded wait the login fails, so the caller's retry shows.
  SDKTool::Start(SDKTool::Invoke(kLoginWaitSeconds, [callback] {
    engine::log::Warning("login: no Android layer to answer; failed after " +
                         std::to_string(static_cast<int>(kLoginWaitSeconds)) + " s");
    Reply(callback, "0");
  }));
}

bool PlatformUtilDefault::AtCap() const {
  int limit = KeyValueStore::GetInt("dailyAdLimit");
  // A limit of 0 or less means no cap. With a limit of 5, counts 0 to 4 may play and 5 is refused.
  return limit > 0 && KeyValueStore::GetInt("userDailyAdNum") >= limit;
}

// Rewarded ads obey the daily cap and a minimum gap since the last one; other types play at once
// and are not counted. A refused play sends "adLimit" and then "loadFail", so a caller that knows
// just the general failure event still sees the play end.
void PlatformUtilDefault::PlayAd(const std::string&, const std::string& adType, const std::string&,
                                 Callback callback) {
  bool rewarded = IsRewarded(adType);
  if (rewarded && AtCap()) {
    Reply(callback, "adLimit");
    Reply(callback, "loadFail");
    return;
  }
  if (rewarded) {
    // What is left of the gap: if the last rewarded ad was 4 seconds ago, the wait is
    // kAdSpacingSeconds less 4. Zero or below means play now.
    double wait = kAdSpacingSeconds - (engine::Time::unscaledTime() - lastShowAdTime_);
    if (wait > 0) {
      // The delayed step uses this object's members, so the instance has to exist until the wait
      // is over.
      SDKTool::Start(SDKTool::Invoke(wait, [this, callback] {
        // The cap may have been reached while this play waited.
        if (AtCap()) {
          Reply(callback, "adLimit");
          Reply(callback, "loadFail");
          return;
        }
        PlayNow(true, callback);
      }));
      return;
    }
  }
  PlayNow(rewarded, callback);
}

// Sends a whole successful play in order before it returns, with "playFinish" ahead of "close" so
// the reward arrives while the play is open.
void PlatformUtilDefault::PlayNow(bool rewarded, const Callback& callback) {
  Reply(callback, "loadShow");
  Reply(callback, "playFinish");
  Reply(callback, "close");
  if (!rewarded) return;
  // Written after the three replies, so code run by the callback still sees the former count and
  // time.
  KeyValueStore::SetInt("userDailyAdNum", KeyValueStore::GetInt("userDailyAdNum") + 1);
  lastShowAdTime_ = engine::Time::unscaledTime();
}

void PlatformUtilDefault::GetCoinConfigList(Callback callback) {
  CoinRequest("/api/coin/config/getCoinConfigList", "", {"configList"}, callback);
}
void PlatformUtilDefault::GetUserCoinInfo(const std::string& sysCode, Callback callback) {
  CoinRequest("/api/user/coin/getUserCoinInfo", CoinBody(sysCode), {"userCoin"}, callback);
}
void PlatformUtilDefault::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                                 Callback callback) {
  // The empty path makes the whole data object the reply, unlike the neighbouring queries, which
  // pick out one member.
  CoinRequest("/api/user/coin/generateCoin", CoinBody(sysCode, &coinCode), {}, callback);
}
void PlatformUtilDefault::GenerateCoinSysCode(const std::string& sysCode, Callback callback) {
  CoinRequest("/api/coin/config/getCoinConfig", CoinBody(sysCode), {"coinConfig"}, callback);
}
void PlatformUtilDefault::AddUserScore(const std::string&, const std::string&, const std::string&, double, Callback) {
  NotSupported();
}
void PlatformUtilDefault::SubUserScore(const std::string&, const std::string&, const std::string&, double, Callback) {
  NotSupported();
}
// Reports success straight away although nothing is sent, so flows that wait for the report can go
// on.
void PlatformUtilDefault::ReportEvent(const std::string&, const TextMap&, Callback callback) { Reply(callback, "1"); }
void PlatformUtilDefault::ReportAFEvent(const std::string& eventName, const TextMap& values) {
  engine::log::Debug("<color=#737373>上报事件到AF：" + eventName + ", 属性：" + MapJson(values) + "</color>");
}
void PlatformUtilDefault::ReportUserProfile(const TextMap&, Callback) { NotSupported(); }
void PlatformUtilDefault::OpenWithdraw(const std::string&, Callback) { NotSupported(); }
void PlatformUtilDefault::GetLanguagesAndCountry(Callback) { NotSupported(); }
void PlatformUtilDefault::OpenRateGuide() {
  if (SDKServices::showRateView) SDKServices::showRateView();
}
void PlatformUtilDefault::ShowMediationDebugger() { NotSupported(); }
void PlatformUtilDefault::InitApplovinMax() {}

int PlatformUtilDefault::GetVersionCode() {
  const std::string text = LoginConfig::Current().cversion;
  try {
    size_t used = 0;
    int v = std::stoi(text, &used);
    // Accepts the text only if all of it is a number: "120" gives 120, while "1.2.0" stops after
    // the first character and gives 0.
    return used == text.size() ? v : 0;
  } catch (...) {
    return 0;
  }
}

void PlatformUtilDefault::SendEmail(const std::string& addresses, const std::string& title, const std::string& text) {
  engine::log::Debug("<color=#FF0000>发送邮件</color>" + addresses + " " + title + " " + text);
}

void PlatformUtilDefault::SetAdLimitConfig(int dailyAdLimit, int userDailyAdNum) {
  KeyValueStore::SetInt("dailyAdLimit", dailyAdLimit);
  int day = SDKServices::DayOfYear(SDKServices::nowTime());
  // On a new day the given count replaces the stored one. On the same day the local count stays:
  // with 3 stored, a call with 1 keeps 3, so ads played since are not forgotten.
  if (day != KeyValueStore::GetInt("set_ad_config_today")) {
    KeyValueStore::SetInt("set_ad_config_today", day);
    KeyValueStore::SetInt("userDailyAdNum", userDailyAdNum);
  }
  // A stored count of 0 or less holds no local plays to protect, so the given count is taken even
  // on the same day.
  if (KeyValueStore::GetInt("userDailyAdNum") <= 0) KeyValueStore::SetInt("userDailyAdNum", userDailyAdNum);
}

// Nothing is shared here; the settings are logged for inspection. The callback gets "" with or
// without a login.
void PlatformUtilDefault::Invite(Callback callback) {
  auto config = PrepareInvite();
  if (config) engine::log::Debug(ShareJson(*config));
  else engine::log::Warning("invite needs a login record");
  Reply(callback, "");
}

std::optional<std::string> PlatformUtilDefault::GetAdId() { return std::string("1"); }
std::optional<std::string> PlatformUtilDefault::GetLazadaMacro(const std::string& token, const std::string& eventId) {
  // Builds the query part locally and joins the values as given: token "t" and event "e" give
  // "&rta_token=t&rta_event_id=e".
  return "&rta_token=" + token + "&rta_event_id=" + eventId;
}
// The deeplink is ignored and the web address opened instead.
void PlatformUtilDefault::OpenLazada(const std::string&, const std::string& clickUrl) { engine::Device::OpenURL(clickUrl); }
void PlatformUtilDefault::OpenGame(const std::string&, const std::string&, const std::string& oneLinkUrl,
                                   Callback callback) {
  engine::Device::OpenURL(oneLinkUrl);
  // The reply is "0" even though the link was opened, as no game was started directly.
  Reply(callback, "0");
}
void PlatformUtilDefault::InitOKSpin(const std::string& okSpinAppKey, const std::vector<std::string>& placementIds) {
  std::string ids;
  // The comma is added just when something is already there, so "a" and "b" become "a,b" with none
  // in front.
  for (const auto& id : placementIds) ids += (ids.empty() ? "" : ",") + id;
  engine::log::Debug("初始化OKSpin AppKey:" + okSpinAppKey + " Placement:" + ids);
}
// Fixed at true so that the flow behind the check can be tried out; OpenOKSpin then just logs.
bool PlatformUtilDefault::IsOKSpinReady(const std::string&) { return true; }
void PlatformUtilDefault::OpenOKSpin(const std::string&) { engine::log::Debug("点击了OKSpin Banner"); }
void PlatformUtilDefault::ShowBanner() { engine::log::Debug("showBanner"); }
void PlatformUtilDefault::HideBanner() { engine::log::Debug("hideBanner"); }
bool PlatformUtilDefault::IsInstalled(const std::string&) { return false; }
float PlatformUtilDefault::GetFirstAdEcpm() { return 0; }
bool PlatformUtilDefault::ShowNativeAd(const std::string&) { return true; }
void PlatformUtilDefault::HideNativeAd(bool) {}

}  // namespace Drelmo::Sorvik::QXSDK
