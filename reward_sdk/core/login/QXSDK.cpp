/*
 * Logs the user in through the platform layer and prepares the session that the rest of the SDK
 * works from. The reply is a "|"-separated text of status, login record and request header;
 * SDKInit asks for it and HandleLoginReply splits it, checks it and only then stores it in
 * FrameConst. After that come the clock, the daily reset, the currency and the configuration
 * requests, and last the success callback. The order matters, since the later steps and
 * SceneEntrance read the stored record. LoginAgain shares the record parser but leaves that state
 * alone.
 */
#include "reward_sdk/core/login/QXSDK.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::KeyValueStore;

// The steady clock ignores changes to the device's wall time, so a clock set during the login
// cannot distort the measured interval. Its zero point is arbitrary: only differences between two
// readings mean something.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Interval(double callSeconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", SteadySeconds() - callSeconds);
  return text;
}

// The login record of part 2; none when it is missing or not a JSON object.
std::optional<LoginInfo> ParseLoginInfo(const std::vector<std::string>& parts) {
  // A reply of just "1" has no record part, so the size is tested before parts[1] is read.
  if (parts.size() < 2) return std::nullopt;
  auto j = engine::json::Parse(parts[1]);
  // Valid JSON that is no object, such as [] or 5, is refused here, before its fields are mapped.
  if (!j || !j->is_object()) return std::nullopt;
  return engine::json::FromJson<LoginInfo>(*j);
}

// The header every reward request carries: a flat JSON object with prdId, deviceId and token as texts that are not
// empty (the servers refuse any request without them). "" when it is one, else what is wrong with it.
std::string HeaderProblem(const std::string& text) {
  // Stops at the first problem, in the key order below: {"prdId":"a","deviceId":7} is reported for
  // deviceId, and the absent token goes unmentioned.
  auto j = engine::json::Parse(text);
  if (!j || !j->is_object()) return "the header is not a JSON object";
  for (const char* key : {"prdId", "deviceId", "token"}) {
    auto it = j->find(key);
    if (it == j->end() || it->is_null()) return std::string("the header has no ") + key;
    // The type test must come before get_ref, which may only be used on a value that really is a
    // string.
    if (!it->is_string()) return std::string("the header's ") + key + " is not a text";
    if (it->get_ref<const std::string&>().empty()) return std::string("the header's ") + key + " is empty";
  }
  return "";
}

}  // namespace

// ApplyCurrency upper-cases the code before it looks here, so a key added in lower case would
// never be found.
const std::map<std::string, std::pair<std::string, std::string>>& QXSDK::Currencys() {
  static const std::map<std::string, std::pair<std::string, std::string>> table = {
      {"ID", {"IDR", "Rp"}},  {"TH", {"THB", "฿"}},   {"GB", {"GBP", "\uFFE1"}}, {"BR", {"BRL", "R$"}},
      {"JP", {"JPY", "\u00A5"}}, {"AU", {"AUD", "A$"}}, {"NZ", {"NZD", "NZ"}},   {"DE", {"EUR", "€"}},
      {"RU", {"RUB", "₽"}},   {"SG", {"SGD", "S$"}},  {"MY", {"MYR", "RM"}},    {"VN", {"VND", "₫"}},
      {"IN", {"INR", "Rs"}},  {"PH", {"PHP", "₱"}},   {"NG", {"NGN", "₦"}}};
  return table;
}

// The start time is taken first, so the interval reported later spans the whole call. The
// callbacks are copied into the reply handler because the reply arrives after this function has
// returned.
void QXSDK::SDKInit(LoginSuccess success, Action fail, bool isAutoInitScoreInfo) {
  double callSeconds = SteadySeconds();
  // Written on the first call only; later logins find the key and keep the day. tm_yday counts
  // from 0, so 1 January is stored as 1 and the last day of a leap year as 366. The day is in the
  // device's local time.
  if (!KeyValueStore::HasKey("install_day_of_year")) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    KeyValueStore::SetInt("install_day_of_year", tm.tm_yday + 1);
  }
  PlatformUtil::GetInstance().SDKInit([success, fail, isAutoInitScoreInfo, callSeconds](const std::string& reply) {
    HandleLoginReply(reply, success, fail, isAutoInitScoreInfo, callSeconds);
  });
}

void QXSDK::HandleLoginReply(const std::string& reply, const LoginSuccess& success, const Action& fail,
                             bool isAutoInitScoreInfo, double callSeconds) {
  std::vector<std::string> parts = SDKGaming::SplitParts(reply);
  std::string interval = Interval(callSeconds);
  // A reference into `parts`, which must therefore stay unchanged while the status is still being
  // tested.
  const std::string& status = parts[0];
  std::optional<LoginInfo> info;
  if (status == "1") {
    info = ParseLoginInfo(parts);
    if (!info) engine::log::Error("login reply without a readable login record");
    // Without a usable header every later request is refused: such a login has failed. A reply without a header
    // part keeps the stored one, when there is one.
    std::string problem = parts.size() > 2       ? HeaderProblem(parts[2])
                          : FrameConst::AdHeader().empty() ? "the reply has no header"
                                                           : "";
    // Dropping the record sends a bad header down the same failure path as an unreadable record.
    // Nothing has been stored yet, so a refused login leaves an earlier record and header in
    // place.
    if (info && !problem.empty()) {
      engine::log::Error("login reply refused: " + problem);
      info.reset();
    }
  }
  if (status == "0" || (status == "1" && !info)) {
    if (fail) fail();
    SDKServices::report("sdk_login", {{"interval", interval}, {"is_successful", "0"}});
    return;
  }
  // Any status besides "0" and "1" ends here without a callback, a report or a stored value. Past
  // this line `info` is set, which makes the dereference below valid.
  if (status != "1") return;

  SDKServices::report("sdk_login", {{"interval", interval}, {"is_successful", "1"}});
  // Record and header are stored before the steps below: the account reference and the scene
  // switches need the record, and the requests need the header.
  FrameConst::SetLoginInfo(std::move(*info));
  if (parts.size() > 2) FrameConst::SetAdHeader(parts[2]);
  // A reference, not a copy: ApplyCurrency changes the stored record, and `success` then receives
  // it with the local currency.
  AccountDto& account = FrameConst::loginInfo->accountDto;
  // The stamp is divided down to the whole seconds that syncTime takes: 1700000000500 becomes
  // 1700000000. This has to precede the daily reset, which reads the server date from the same
  // clock.
  SDKServices::syncTime(account.currentTimeStamp / 1000);
  ResetSceneCurrentLevel();
  ApplyCurrency(account);
  if (isAutoInitScoreInfo) SDKServices::initUserScoreInfo();
  if (SceneEntrance(SceneType::OfflineBox) && SDKServices::isAutoPopOfflineBox()) SDKServices::autoShowOfflineBox();
  if (FrameConst::loginInfo->configDto.gameScenesMap.client_json == 1) SDKServices::getClientConfig();
  // Null means the configuration could not be had; the ad limits and the notice are then left as
  // they are. The login does not depend on this answer, so `success` is called either way.
  SDKServices::getEnterSdkConfig([](const EnterSdkLimits* config) {
    if (!config) return;
    PlatformUtil::GetInstance().SetAdLimitConfig(config->dailyAdLimit, config->userDailyAdNum);
    if (config->marquee) SDKServices::marquee(*config->marquee);
  });
  if (success) success(*FrameConst::loginInfo);
}

// Checks the record but not the header. The record handed to `success` lives only for that call,
// so a caller that needs it longer must copy it.
void QXSDK::LoginAgain(LoginSuccess success, Action fail) {
  PlatformUtil::GetInstance().LoginAgain([success, fail](const std::string& reply) {
    std::vector<std::string> parts = SDKGaming::SplitParts(reply);
    if (parts[0] == "0") {
      if (fail) fail();
    } else if (parts[0] == "1") {
      auto info = ParseLoginInfo(parts);
      if (!info) {
        engine::log::Error("login reply without a readable login record");
        if (fail) fail();
      } else if (success) {
        success(*info);
      }
    }
  });
}

void QXSDK::RequestIDFA(std::function<void(const std::string&)> action) {
  PlatformUtil::GetInstance().RequestIDFA(std::move(action));
}

// Before a login every scene counts as closed, so callers need no test of their own. A switch
// opens its scene only at exactly 1, and a type without a case here is closed too.
bool QXSDK::SceneEntrance(SceneType type) {
  if (!FrameConst::loginInfo) return false;
  const GameScenesMap& s = FrameConst::loginInfo->configDto.gameScenesMap;
  switch (type) {
    case SceneType::FloatBox: return s.Openbox__float == 1;
    case SceneType::BubbleBox: return s.Openbox__bubble == 1;
    case SceneType::PopupBox: return s.Openbox__popup == 1;
    case SceneType::OfflineBox: return s.Openbox__offline == 1;
    case SceneType::Slot: return s.Slot == 1;
    case SceneType::ScratchCard: return s.LuckyScratch == 1;
    default: return false;
  }
}

void QXSDK::ResetSceneCurrentLevel() {
  // The stored mark is the whole server date (year * 1000 + day of the year), so the same day number in a later
  // year resets too; a mark of the older day-only form never equals it.
  auto now = SDKServices::nowTime();
  // The day has at most three digits, so it cannot run into the year: day 60 of 2024 gives
  // 2024060.
  int mark = SDKServices::Year(now) * 1000 + SDKServices::DayOfYear(now);
  if (KeyValueStore::GetInt("scene_current_level") == mark) return;
  engine::log::Debug("刷新广告场景次数");
  KeyValueStore::SetInt("scene_current_level", mark);
  SDKServices::resetDailyCounts();
}

void QXSDK::ApplyCurrency(AccountDto& account) {
  std::string country = account.countryCode;
  // Works on a copy, so the account keeps its code as sent: "id" is looked up as "ID" and yields
  // "IDR" and "Rp". The unsigned char matters because toupper is undefined for negative values. A
  // code that is not listed leaves currency and symbol untouched.
  std::transform(country.begin(), country.end(), country.begin(), [](unsigned char c) { return std::toupper(c); });
  auto it = Currencys().find(country);
  if (it == Currencys().end()) return;
  account.currency = it->second.first;
  account.symbol = it->second.second;
}

}  // namespace Drelmo::Sorvik::QXSDK
