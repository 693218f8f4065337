/*
 * Carries out the bridge's calls by name on a desktop: logins and coin requests go to a configured
 * server, ads are timed overlays, and reported events are kept in memory and in a file. CallStatic
 * at the end picks the arguments by position and starts the work. Results that come later leave
 * through Send as "id|reply", so the callback id has to travel with each request. The header
 * received at login is stored and authorises the later coin and partner game requests.
 */
#include "platform/android/StandinLayer.h"

#include <cstdio>
#include <ctime>
#include <random>
#include <fstream>

#include "platform/android/AdOverlay.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Scheduler.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"

namespace engine::android {

namespace {

// The UTC day as one number, year times 1000 plus the day of the year: 1 February 2024 gives
// 2024032. It is compared only for equality, and it changes at midnight UTC, not local midnight.
int Today() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  return (tm.tm_year + 1900) * 1000 + tm.tm_yday + 1;
}

// Unwraps a server answer of the form {"code": 0, "data": ...}. A failed request, unreadable JSON
// or a code that is missing, not an integer or not 0 gives nullopt. Success without "data" gives a
// JSON null, so callers can tell it from a failure.
std::optional<json::Json> EnvelopeData(const HttpResponse& r) {
  if (!r.ok()) return std::nullopt;
  auto j = json::Parse(r.body);
  if (!j || !j->is_object() || !j->contains("code") || !(*j)["code"].is_number_integer() || (*j)["code"] != 0)
    return std::nullopt;
  return j->contains("data") ? (*j)["data"] : json::Json();
}

}  // namespace

StandinLayer::StandinLayer() { adDay_ = Today(); }

// "server.override" wins over "server.testHost". Trailing slashes are cut because the request
// paths start with one: "host//" becomes "host".
std::string StandinLayer::Server() {
  std::string s = Settings::GetString("server.override");
  if (s.empty()) s = Settings::GetString("server.testHost");
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

void StandinLayer::Send(const std::string& id, const std::string& reply) {
  SendMessage("SDKGaming", "SDKCallBack", id + "|" + reply);
}

// The device id the layer logs in with: the setting "android.deviceId", else one made once and kept.
std::string StandinLayer::DeviceId() {
  std::string id = Settings::GetString("android.deviceId");
  if (!id.empty()) return id;
  id = KeyValueStore::GetString("android_device_id");
  if (id.empty()) {
    std::random_device rd;
    char text[40];
    // The prefix and two 8-digit hex numbers make 24 characters, which fits the buffer with its
    // terminator.
    std::snprintf(text, sizeof text, "standin-%08x%08x", rd(), rd());
    id = text;
    KeyValueStore::SetString("android_device_id", id);
  }
  return id;
}

// `withHeader` chooses both the endpoint and the reply: "1|loginInfo|header" for the first login,
// "1|loginInfo" for a repeated one. A failed login replies "0".
void StandinLayer::Login(const std::string& id, const std::string& loginConfig, bool withHeader) {
  json::Json body = json::Json::object();
  body["deviceId"] = DeviceId();
  body["country"] = Device::country();
  auto config = json::Parse(loginConfig);
  // A config that can't be parsed is sent as an empty object, so it doesn't stop the login.
  body["loginConfig"] = config ? *config : json::Json::object();
  HttpRequest request;
  request.method = "POST";
  request.url = Server() + (withHeader ? "/standin/login" : "/standin/login_again");
  request.headers = {{"Content-Type", "application/json"}};
  request.body = json::Dump(body);
  request.timeoutSeconds = 20;
  HttpClient::Default().Send(std::move(request), [this, id, withHeader](const HttpResponse& r) {
    auto data = EnvelopeData(r);
    if (!data || !data->is_object() || !data->contains("loginInfo")) {
      log::Warning("stand-in login failed: " + (r.error.empty() ? std::to_string(r.status) : r.error));
      Send(id, "0");
      return;
    }
    std::string reply = "1|" + json::Dump((*data)["loginInfo"]);
    if (data->contains("header")) {
      const json::Json& h = (*data)["header"];
      // A string is taken as it is, since dumping it would add quotes; other JSON is serialised. A
      // repeated login refreshes the stored header too, although its reply leaves it out.
      header_ = h.is_string() ? h.get<std::string>() : json::Dump(h);
      log::SetSecret("stand-in.header", header_);
      if (withHeader) reply += "|" + header_;
    }
    Send(id, reply);
  });
}

// Plays one ad and reports its course under `id`: "loadShow" at the start, then "playFinish",
// "rewardFinish" for a rewarded type, and "close". Types "0" and "2" are rewarded. The early exits
// send their failure and show no overlay.
void StandinLayer::PlayAd(const std::string& adType, const std::string& id) {
  bool rewarded = adType == "0" || adType == "2";
  // The count starts again on a new day, before the cap is tested against it.
  if (Today() != adDay_) adDay_ = Today(), adsToday_ = 0;
  int cap = Settings::GetInt("android.ad.dailyCap", 0);
  // The setting comes before the limit given through setAdLimitConfig; if neither is positive
  // there is no cap. With the setting at 0 and a limit of 5, a rewarded ad requested after five
  // finished ones gets "adLimit" and then "loadFail".
  if (cap <= 0) cap = sdkDailyLimit_;
  if (rewarded && cap > 0 && adsToday_ >= cap) {
    Send(id, "adLimit");
    Send(id, "loadFail");
    return;
  }
  std::string failure = Settings::GetString("android.ad.failure");
  if (!Settings::GetBool("android.ad.fill", true) || failure == "loadFail") {
    Send(id, "loadFail");
    return;
  }
  if (failure == "willShowFail") {
    Send(id, "willShowFail");
    return;
  }
  Send(id, "loadShow");
  double duration = Settings::GetDouble("android.ad.durationSeconds", 3);
  AdOverlay::Show(rewarded ? "Rewarded video" : "Ad", duration);
  Scheduler::Current().After(
      duration,
      [this, life = std::weak_ptr<char>(life_), id, rewarded, skipped = failure == "skipped"] {
        if (life.expired()) return;  // the layer was replaced meanwhile
        // "skipped": the player closes the video before its end, so it brings no reward.
        if (skipped) return Send(id, "close");
        Send(id, "playFinish");
        if (rewarded) {
          // Counted on completion, so a skipped or failed rewarded ad uses up nothing of the daily
          // cap.
          ++adsToday_;
          Send(id, "rewardFinish");
        }
        Send(id, "close");
      },
      false);
}

// A package counts as installed once OpenGame has opened it in this layer, or when the setting
// lists it.
bool StandinLayer::Installed(const std::string& pkg) const {
  if (opened_.count(pkg)) return true;
  for (const auto& p : Settings::GetStringList("android.installedPackages"))
    if (p == pkg) return true;
  return false;
}

void StandinLayer::OpenGame(const std::string& pkg, const std::string& link, const std::string& id) {
  // An installed game is launched by package, another one is installed through its link first; either way the
  // partner app is in front until the player comes back.
  if (!Installed(pkg) && !Device::OpenURL(link)) return Send(id, "0");
  // Read before the insert below, which makes every package count as installed. It separates reply
  // "1", launched, from "2", sent to the link.
  const bool launched = Installed(pkg);
  opened_.insert(pkg);
  json::Json body = json::Json::object();
  body["data"] = json::Json::object();
  body["data"]["pkgName"] = pkg;
  HttpRequest request;
  request.method = "POST";
  request.url = Server() + "/standin/partner_game";
  request.headers = {{"Authorization", header_}, {"Content-Type", "application/json"}};
  request.body = json::Dump(body);
  request.timeoutSeconds = 20;
  // The reply to the caller doesn't wait for this request; a failure is only logged.
  HttpClient::Default().Send(std::move(request), [pkg](const HttpResponse& r) {
    if (!EnvelopeData(r)) log::Warning("stand-in: the partner game " + pkg + " kept no progress");
  });
  Send(id, launched ? "1" : "2");
  AwayInPartnerApp(Settings::GetDouble("android.partnerAppSeconds", 2));
}

// Imitates a switch to another app: focus is lost now and returns after `seconds`, unless the
// layer has gone by then.
void StandinLayer::AwayInPartnerApp(double seconds) {
  Device::NotifyFocus(false);
  Scheduler::Current().After(
      seconds,
      [life = std::weak_ptr<char>(life_)] {
        if (!life.expired()) Device::NotifyFocus(true);
      },
      false);
}

// Posts to the coin service and replies with the part of "data" that `valuePath` leads to. With
// {"userCoin"} and data {"userCoin": {"n": 5}} the reply is "1|" followed by {"n": 5}. An empty
// path returns the whole data; a failed request or a missing key replies "0".
void StandinLayer::Coin(const std::string& path, json::Json body, std::vector<std::string> valuePath,
                        const std::string& id) {
  HttpRequest request;
  request.method = "POST";
  request.url = Server() + "/overseas_coin_service" + path;
  request.headers = {{"Authorization", header_}, {"Content-Type", "application/json"}};
  // A null body is sent as empty text, not as the word "null".
  request.body = body.is_null() ? "" : json::Dump(body);
  request.timeoutSeconds = 20;
  HttpClient::Default().Send(std::move(request), [id, valuePath](const HttpResponse& r) {
    auto data = EnvelopeData(r);
    if (!data) return Send(id, "0");
    const json::Json* v = &*data;
    for (const auto& key : valuePath) {
      if (!v->is_object() || !v->contains(key)) return Send(id, "0");
      v = &(*v)[key];
    }
    Send(id, "1|" + json::Dump(*v));
  });
}

// Values that can't be parsed are kept as an empty object, so the event itself isn't lost. Without
// a persistent data path the file is skipped, but the event still goes into `events_`.
void StandinLayer::Keep(std::string kind, std::string name, const std::string& valuesJson) {
  auto values = json::Parse(valuesJson);
  Event e{std::move(kind), std::move(name), values ? *values : json::Json::object()};
  const std::string& dir = Paths::persistentDataPath();
  if (!dir.empty()) {
    json::Json line = json::Json::object();
    line["kind"] = e.kind;
    line["name"] = e.name;
    line["values"] = e.values;
    line["time"] = static_cast<std::int64_t>(std::time(nullptr));
    // Opened in append mode with one JSON object per line, so earlier events stay in the file.
    std::ofstream out(dir + "/android_events.jsonl", std::ios::app);
    out << json::Dump(line) << "\n";
  }
  events_.push_back(std::move(e));
}

// Ignores the class name and chooses by method name alone. The returned value is the immediate
// answer; a method that answers later returns an empty success here and sends its message on its
// own. An unknown name is an error, so a new bridge method needs its branch here.
CallResult StandinLayer::CallStatic(const std::string&, const std::string& m, const std::vector<Arg>& a) {
  // For many methods the callback id is the last argument, however many come before it.
  auto last = [&a] { return a.empty() ? std::string() : ArgText(a, a.size() - 1); };
  // Puts the codes under "data", as the coin requests expect: argument 0 is the system code and
  // argument 1, when asked for, the coin code.
  auto codeBody = [&a](bool withCoin) {
    json::Json data = json::Json::object();
    data["sysCode"] = ArgText(a, 0);
    if (withCoin) data["coinCode"] = ArgText(a, 1);
    json::Json body = json::Json::object();
    body["data"] = data;
    return body;
  };
  if (m == "sdkInit") {
    // The arguments arrive as config, then id, the reverse of Login's order.
    Login(ArgText(a, 1), ArgText(a, 0), true);
  } else if (m == "loginAgain") {
    Login(ArgText(a, 0), "{}", false);
  } else if (m == "playAd") {
    PlayAd(ArgText(a, 2), ArgText(a, 4));
  } else if (m == "reportEvent") {
    Keep("event", ArgText(a, 0), ArgText(a, 1));
    Send(last(), "1");
  } else if (m == "reportAFEvent") {
    Keep("af", ArgText(a, 1), ArgText(a, 2));
  } else if (m == "reportUserProfile") {
    Keep("profile", "", ArgText(a, 0));
    Send(last(), "1");
  } else if (m == "getCoinConfigList") {
    Coin("/api/coin/config/getCoinConfigList", nullptr, {"configList"}, last());
  } else if (m == "getUserCoinInfo") {
    Coin("/api/user/coin/getUserCoinInfo", codeBody(false), {"userCoin"}, last());
  } else if (m == "getUserCoinInfoSysCode") {
    Coin("/api/user/coin/generateCoin", codeBody(true), {}, last());
  } else if (m == "generateCoinSysCode") {
    Coin("/api/coin/config/getCoinConfig", codeBody(false), {"coinConfig"}, last());
  } else if (m == "addUserScore" || m == "subUserScore") {
    // Adding and subtracting send the same body and differ only in the path. The count is read as
    // text, so a numeric argument would go out as an empty string.
    json::Json body = codeBody(true);
    body["data"]["backup"] = ArgText(a, 2);
    body["data"]["coinCount"] = ArgText(a, 3);
    Coin(m == "addUserScore" ? "/api/user/coin/addUserScore" : "/api/user/coin/subUserScore", body, {}, last());
  } else if (m == "setAdLimitConfig") {
    sdkDailyLimit_ = static_cast<int>(ArgInt(a, 1));
    int today = Today();
    // The day is set along with the count; otherwise PlayAd could take the count for an older
    // day's and reset it.
    if (today != adDay_) adDay_ = today;
    adsToday_ = static_cast<int>(ArgInt(a, 2));
  } else if (m == "copyToClipBoard") {
    Device::SetClipboard(ArgText(a, 1));
  } else if (m == "share") {
    // The desktop's share sheet: the share is kept with the events and its text (the country's text and the
    // invite code) goes to the clipboard.
    const std::string shareJson = ArgText(a, 1);
    Keep("share", "share", shareJson);
    // Refers to the entry Keep has just appended, so its values needn't be parsed again. The text
    // "Join" with the code "AB12" is copied as "Join AB12"; without a text the code stands alone.
    const json::Json& share = events_.back().values;
    std::string text = share.value("ShareContent", std::string());
    const std::string code = share.value("inviteCode", std::string());
    if (!code.empty()) text += (text.empty() ? "" : " ") + code;
    Device::SetClipboard(text);
    Send(last(), "1");
  } else if (m == "openWithdraw") {
    Send(last(), "1");
  } else if (m == "getLanguagesAndCountry") {
    Send(last(), Settings::GetString("android.locale", "en-US"));
  } else if (m == "composeEmail") {
    log::Debug("stand-in e-mail to " + ArgText(a, 1) + ": " + ArgText(a, 2));
  } else if (m == "getVersionCode") {
    return CallResult{true, "", static_cast<std::int32_t>(Settings::GetInt("android.versionCode", 1))};
  } else if (m == "getAdId") {
    return CallResult{true, "", Settings::GetString("android.adId", "5f0c8e9a-2b4d-4c61-9a7e-3d2f1b6c8a90")};
  } else if (m == "getLazadaMacro") {
    return CallResult{true, "", "&rta_token=" + ArgText(a, 1) + "&rta_event_id=" + ArgText(a, 2)};
  } else if (m == "openLazada") {
    // The partner shop is in front until the player comes back.
    if (Device::OpenURL(ArgText(a, 2))) AwayInPartnerApp(Settings::GetDouble("android.partnerAppSeconds", 2));
  } else if (m == "openGame") {
    OpenGame(ArgText(a, 1), ArgText(a, 3), last());
  } else if (m == "isInstalled") {
    return CallResult{true, "", Installed(ArgText(a, 1))};
  } else if (m == "isOKSpinReady") {
    return CallResult{true, "", Settings::GetBool("android.okSpinReady", false)};
  } else if (m == "showBanner" || m == "hideBanner") {
    bannerShown_ = m == "showBanner";
  } else if (m == "showNative") {
    // One name is held at a time: a later show replaces it, and hideNative clears it whatever name
    // it is given.
    nativeShown_ = ArgText(a, 0);
    return CallResult{true, "", true};
  } else if (m == "hideNative") {
    nativeShown_.clear();
  } else if (m == "getFirstAdEcpm") {
    // Narrowed to float because the bridge's Value type has no double.
    return CallResult{true, "", static_cast<float>(Settings::GetDouble("android.firstAdEcpm", 0))};
  } else if (m == "initOKSpin") {
    // With android.okSpinReady on, each placement reports ready once the layer has set it up.
    if (Settings::GetBool("android.okSpinReady", false))
      for (const std::string& placement : ArgList(a, 2)) SendMessage("SDKGaming", "OnOkSpinReady", placement);
  } else if (m == "openOKSpin") {
    AwayInPartnerApp(Settings::GetDouble("android.partnerAppSeconds", 2));
  } else if (m == "initApplovinMax" || m == "showMediationDebugger") {
    // nothing to do in the stand-in
  } else {
    return CallResult{false, "no such method: " + m, {}};
  }
  return CallResult{};
}

}  // namespace engine::android
