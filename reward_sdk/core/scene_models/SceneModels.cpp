/*
 * Implements the opening steps of the reward scenes and the settlement that follows a reward. The
 * Show overloads store what their view needs and then go on to the common show path; BeforeGate
 * methods add a check or prepare data for a scene. SettlementModel works on static state: Show
 * fills it, ReqDouble updates it from the server's reply, and the report methods read it, so they
 * must run after the data is in place.
 */
#include "reward_sdk/core/scene_models/SceneModels.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/SDKViewServices.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

// "MM/dd/yyyy HH:mm:ss" as seconds of its own calendar (no time zone, so no daylight-saving shift); none when
// the text is not one.
std::optional<std::int64_t> ParseInvariant(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char rest = 0;
  // The extra %c catches trailing text: a clean value fills exactly six fields, while one more
  // character makes it seven and the text is refused.
  if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &rest) != 6)
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  std::int64_t days = engine::DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // Whole days plus the time of day: 01:01:05 adds 3600 + 60 + 5 = 3665 seconds to the day's
  // start.
  return days * 86'400 + hour * 3600 + minute * 60 + second;
}

}  // namespace

void FloatModel::Show(std::vector<engine::Vec3> path, ViewListener listener) {
  // The path is stored only if the show is not refused at once, so a refused call leaves the
  // earlier path alone. Show is still called either way, so that the listener goes through the
  // usual handling.
  if (!RefusedAtOnce()) paths = std::move(path);
  Show(std::move(listener));
}

void BubbleModel::Show(engine::Vec3 pos, ViewListener listener) {
  // Same rule as for the float box: a call refused at once must not move the stored position.
  if (!RefusedAtOnce()) showPos = pos;
  Show(std::move(listener));
}

void PopupBoxModel::Show(ViewListener listener) {
  if (!RefusedAtOnce()) source = SceneType::PopupBox;
  StandardShow(std::move(listener));
}
void PopupBoxModel::ShowWithLoading(ViewListener listener) {
  // Set before Show, as the flag belongs to the opening that follows, and set even if that opening
  // is then refused.
  isLoading = true;
  Show(std::move(listener));
}
void PopupBoxModel::ShowWithoutLoading(ViewListener listener) {
  isLoading = false;
  Show(std::move(listener));
}

// Gives the seconds from the stored pause time to the stored start time: a pause at 10:00:00 and a
// start at 10:05:00 on the same day give 300. Both are read as local calendar texts.
double OfflineBoxModel::GetOfflineTime() {
  std::string pause = engine::KeyValueStore::GetString(FrameConst::SDK_GAME_PAUSE_TIME);
  if (pause.empty()) {
    // With no pause recorded yet, the present time is stored as a starting point and the offline
    // time counts as 0.
    engine::KeyValueStore::SetString(FrameConst::SDK_GAME_PAUSE_TIME, InvariantLocalNow());
    return 0;
  }
  auto pauseAt = ParseInvariant(pause);
  auto startAt = ParseInvariant(engine::KeyValueStore::GetString(FrameConst::SDK_GAME_START_TIME));
  if (!pauseAt || !startAt) {
    engine::log::Warning("offline box: unreadable start or pause time; offline time 0");
    return 0;
  }
  return static_cast<double>(*startAt - *pauseAt);
}

bool OfflineBoxModel::BeforeGate() {
  double offline = GetOfflineTime();
  // An absence equal to the interval passes: with an interval of 300, 299 seconds are refused and
  // 300 are accepted. Unreadable times count as 0 and are therefore refused whenever the interval
  // is above 0.
  if (offline < SceneConfig->lockInterval) {
    engine::log::Debug("离线时间：" + std::to_string(offline) + "，配置间隔时间：" +
                       std::to_string(SceneConfig->lockInterval));
    // The caller is told, like every other refusal.
    ReqFailCallback();
    return false;
  }
  return true;
}

bool SlotModel::BeforeGate() {
  // Started afresh each time, so repeated openings hold nine awards rather than adding nine more.
  slotConfig = YRSlotConfig{};
  for (int i = 1; i <= 9; ++i) {
    YRAward award;
    award.id = std::to_string(i);
    slotConfig.awards.push_back(award);
  }
  static std::mt19937 random{std::random_device{}()};
  // Both bounds are inclusive, so the drawn number matches one of the ids "1" to "9" built above.
  awardId = std::uniform_int_distribution<int>(1, 9)(random);
  return true;
}

void TurntableModel::Show(ViewListener listener) {
  sceneType = SceneType::Turntable;
  StandardShow(std::move(listener));
}

void TurntableModel::ReqStar(Action, Action fail) {
  if (fail) fail();
}

void SignInModel::Show(bool isLimitShow, ViewListener listener) {
  // An open sign-in view or a closed entrance refuses before any field is touched, so the state of
  // a view already on screen is kept.
  if (SDKUIManager::Instance().IsShow(SceneType::SignIn) || !QXSDK::SceneEntrance(SceneType::SignIn)) {
    if (listener) listener->OnFail("");
    return;
  }
  isAutoShow = isLimitShow;
  sceneType = SceneType::SignIn;
  this->listener = listener;
  ReqStar(nullptr, [listener] {
    if (listener) listener->OnFail("");
  });
}

void SignInModel::ReqStar(Action, Action fail) {
  if (fail) fail();
}

bool SignInModel::IsUpLimit() {
  if (!config) return false;
  // Reached once today is checked or the day counter is past 6: day 6 unchecked is still open, day
  // 7 is not. Without a config the limit counts as not reached.
  return config->checkedToday == 1 || config->currentDay > 6;
}

std::optional<std::string> SignInModel::GetSignCheckDay() {
  // No config gives no value, which callers can tell apart from day "0".
  if (!config) return std::nullopt;
  return std::to_string(config->currentDay);
}

// ---- settlement --------------------------------------------------------------------------------------------

std::optional<YRDataCommon> SettlementModel::data;
SceneType SettlementModel::sceneType = SceneType::None;
// Taken from the scene when the settlement opens and sent later by ReqDouble to name the game
// whose award is doubled.
GameCode SettlementModel::gameCode = GameCode::None;
std::function<void()> SettlementModel::closeCallback;
bool SettlementModel::isGetDoubleAward = false;

void SettlementModel::Reset() {
  data.reset();
  sceneType = SceneType::None;
  gameCode = GameCode::None;
  closeCallback = nullptr;
  isGetDoubleAward = false;
}

void SettlementModel::Show(std::optional<YRDataCommon> postData, SceneType scene, ViewListener listener) {
  if (!postData) {
    engine::log::Debug("postData is null");
    return;
  }
  // Cleared for each new settlement, so a doubling of the previous award does not count for this
  // one.
  isGetDoubleAward = false;
  data = std::move(postData);
  sceneType = scene;
  if (auto it = FrameConst::gameCodeMap.find(scene); it != FrameConst::gameCodeMap.end()) gameCode = it->second;
  SDKUIManager::Instance().ShowView(SceneType::Settlement, std::move(listener));
  // The data is static and ShowView has run since it was set, so it is tested again before being
  // read.
  if (!data) return;
  SDKViewServices::updateScore(data->userCoin.sysCode, data->userCoin.coin);
  ReportEvent_rewardReceive(false);
}

namespace {
// Takes the "msg" text out of a JSON error body. Text that does not parse, is not an object or has
// no string under that key gives an empty message.
std::string MsgOf(const std::string& text) {
  auto j = engine::json::Parse(text);
  if (!j || !j->is_object()) return "";
  auto it = j->find("msg");
  return it != j->end() && it->is_string() ? it->get<std::string>() : "";
}
}  // namespace

// Asks the server to double the shown award and answers through one of the two callbacks. The
// state changes only after a reply with code 0 and a data object; on other outcomes fail gets the
// server's message, or an empty text if there is none.
void SettlementModel::ReqDouble(std::function<void()> success, std::function<void(const std::string&)> fail) {
  auto failWith = [fail](const std::string& msg) {
    if (fail) fail(msg);
  };
  if (!data) {
    // Nothing to double: the caller still gets an answer.
    failWith("");
    return;
  }
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::ServerHost() + "/api/game/doubles", ViewModelBase::ReqParam(gameCode),
      [success, failWith](const std::string& body) {
        auto envelope = SDKTool::ParseEnvelope(body);
        if (!envelope || envelope->code != 0) {
          failWith(envelope ? envelope->msg : "");
          return;
        }
        // A success without its record grants nothing: the shown award stays as it is.
        if (!data || !envelope->data.is_object()) {
          if (data) engine::log::Error("double reply without data");
          failWith("");
          return;
        }
        YRDataDouble reply;
        engine::json::ReadValue(envelope->data, reply);
        // The reply's award comes on top of the shown one: 10 shown and 10 replied make 20. The
        // account is taken over as sent, not added up here.
        data->award.amount += reply.award.amount;
        // No doubling is left, so a later button click reports "is_double" as "0".
        data->award.doubles = 0;
        data->userCoin = reply.userCoin;
        SDKViewServices::updateScore(reply.userCoin.sysCode, reply.userCoin.coin);
        isGetDoubleAward = true;
        // Must follow the update of userCoin, because the report reads the coin count from there.
        ReportEvent_rewardReceive(true);
        if (success) success();
      },
      [failWith](const std::string& error) { failWith(MsgOf(error)); }));
}

void SettlementModel::ReportEvent_rewardReceive(bool isDouble) {
  if (!data) return;
  SDKViewServices::ReportEvent("reward_receive", {{"coin_count", SDKViewServices::currencyText(data->userCoin.coin)},
                                                  {"coin_type", data->userCoin.sysCode},
                                                  {"is_double", isDouble ? "1" : "0"}});
}

void SettlementModel::ReportEvent_rewardButtomClick(bool isNoThank) {
  // A refusal needs just the page name, so it is reported even when no settlement data is held. A
  // scene without a page entry sends an empty name.
  if (isNoThank) {
    auto page = FrameConst::gameStaticMap.find(sceneType);
    SDKViewServices::ReportEvent("buttom_click_cancel",
                                 {{"page_name", page != FrameConst::gameStaticMap.end() ? page->second : ""}});
    return;
  }
  if (!data) return;
  SDKViewServices::ReportEvent("reward_buttom_click",
                               {{"coin_count", SDKViewServices::currencyText(data->userCoin.coin)},
                                {"coin_type", data->userCoin.sysCode},
                                {"is_double", data->award.doubles == 1 ? "1" : "0"}});
}

void RateGuideModel::OpenRateGuide() { PlatformUtil::GetInstance().OpenRateGuide(); }

void ResetSceneModels() {
  FloatModel::ResetInstance();
  BubbleModel::ResetInstance();
  PopupBoxModel::ResetInstance();
  OfflineBoxModel::ResetInstance();
  ScratchCardModel::ResetInstance();
  SlotModel::ResetInstance();
  TurntableModel::ResetInstance();
  SignInModel::ResetInstance();
  // The settlement keeps its state in static members, so it has its own Reset in place of
  // ResetInstance.
  SettlementModel::Reset();
}

}  // namespace Drelmo::Sorvik::QXSDK
