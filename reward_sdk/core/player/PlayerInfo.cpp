/*
 * Holds the bonus record in memory and keeps the game coin, show rate, level and newcomer counters
 * in the key-value store. A record enters through SetBonusRecord, is moved on to the current
 * server day before later reads and updates, and is published as a coin and bonus pair through
 * scoreSyncListener. Outside services are replaceable function members that Reset fills with
 * defaults, which also happens once during static initialization. InitUserScoreInfo needs the
 * login record to be present before it starts any fetch.
 */
#include "reward_sdk/core/player/PlayerInfo.h"

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/models/CustomCoinModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/time/TimeMgr.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using KV = engine::KeyValueStore;
using Type = PlayerInfo::NewcomerWelfareTaskType;

constexpr const char* kGameCoin = "QX_SDK_GAME_COIN";
constexpr const char* kShowRate = "QX_SDK_GAME_COIN_SHOW_RATE";

// The default text applies only when the key is missing; stored text that does not parse gives 0.
double StoredDouble(const char* key, const char* def) {
  return engine::text::ParseDouble(KV::GetString(key, def)).value_or(0);
}

// Gives null for a value outside the enum, such as one cast from an integer, so code that takes a
// type from its caller tests the key first.
const char* KeyOf(Type type) {
  switch (type) {
    case Type::game_level: return "NewcomerWelfareGame_level";
    case Type::install: return "NewcomerWelfareInstall";
    case Type::ad_num: return "NewcomerWelfareAd_num";
    case Type::invite: return "NewcomerWelfareInvite";
  }
  return nullptr;
}

// GET /api/ad_rebate/coin_info, read for the fields the reward state uses.
void DefaultBonusPool(std::function<void(const PlayerBonusRecord&)> success) {
  SDKTool::Start(SDKTool::SendGetRequest(
      FrameConst::ServerHost() + "/api/ad_rebate/coin_info", std::nullopt,
      [success](const std::string& body) {
        auto envelope = SDKTool::ParseEnvelope(body);
        // A failed or malformed reply ends here without calling success, so the record already
        // held stays in place.
        if (!envelope || envelope->code != 0 || !envelope->data.is_object()) return;
        PlayerBonusRecord r;
        const auto& d = envelope->data;
        engine::json::ReadField(d, "QXAdRebateCoinInfo", "coin", r.coin);
        engine::json::ReadField(d, "QXAdRebateCoinInfo", "take", r.take);
        engine::json::ReadField(d, "QXAdRebateCoinInfo", "todayBonus", r.todayBonus);
        engine::json::ReadField(d, "QXAdRebateCoinInfo", "yesterdayBonus", r.yesterdayBonus);
        engine::json::ReadField(d, "QXAdRebateCoinInfo", "rate", r.rate);
        engine::json::ReadField(d, "QXAdRebateCoinInfo", "curTime", r.curTime);
        engine::json::ReadField(d, "QXAdRebateCoinInfo", "isLocalZone", r.isLocalZone);
        if (success) success(r);
      },
      nullptr));
}

// With 3 earned today and 5 yesterday the total is 8 while take is 0, and 3 once yesterday's bonus
// was taken.
double TotalBonus(const PlayerBonusRecord& r) { return r.todayBonus + (r.take == 0 ? r.yesterdayBonus : 0); }

// The day number of a moment, in the record's zone.
std::int64_t DayOf(SdkDateTime t, int isLocalZone) {
  // The shift to local time must come before the division, since it can change the day: 23:30 UTC
  // on day 10 is already day 11 in a zone two hours ahead.
  return (isLocalZone == 1 ? t.UtcToLocal() : t).ticks / SdkDateTime::kTicksPerDay;
}

// A record of an earlier server day is moved on to today, as the server does at midnight: today's bonus becomes
// yesterday's (the day before's only when it was the last day), nothing earned or cashed out yet.
void RollToServerDay(PlayerBonusRecord& r) {
  // A record without a server time cannot be placed on a day and is left as it is.
  if (r.curTime <= 0) return;
  const SdkDateTime now = TimeMgr::Instance().NowTime();
  const std::int64_t today = DayOf(now, r.isLocalZone);
  const std::int64_t held = DayOf(SdkDateTime::FromUnixSeconds(static_cast<double>(r.curTime)), r.isLocalZone);
  // This also covers a current time behind the record, which must not move it backwards.
  if (today <= held) return;
  // If 4 was earned on day 10, a roll on day 11 makes it yesterday's bonus, while a roll on day 12
  // or later drops it.
  r.yesterdayBonus = today == held + 1 ? r.todayBonus : 0;
  r.todayBonus = 0;
  r.take = 0;
  // The new time marks the roll as done. Without it the next call on the same day would roll again
  // and clear what was earned since.
  r.curTime = static_cast<std::int64_t>(now.UnixSeconds());
}

}  // namespace

std::function<double()> MallCoinAccess::getGameCoin;
std::function<void(double)> MallCoinAccess::setGameCoin;
std::function<double()> MallCoinAccess::getRate;
std::function<double()> MallCoinAccess::getShowRate;
std::function<void(double)> MallCoinAccess::setShowRate;

void MallCoinAccess::Reset() {
  getGameCoin = [] { return StoredDouble(kGameCoin, "0"); };
  setGameCoin = [](double v) { KV::SetString(kGameCoin, engine::text::InvariantText(v)); };
  getRate = [] {
    const double rate = StoredDouble("QX_SDK_GAME_COIN_RATE", "1");
    // The rate multiplies server totals in GameCoinSync, so a stored zero, negative or unreadable
    // rate falls back to 1 instead of wiping out the total.
    return rate > 0 ? rate : 1.0;
  };
  getShowRate = [] { return StoredDouble(kShowRate, "1"); };
  setShowRate = [](double v) { KV::SetString(kShowRate, engine::text::InvariantText(v)); };
}

std::optional<PlayerBonusRecord> PlayerInfo::PlayerWithdrawInfo;
engine::UiEvent<double, double> PlayerInfo::scoreSyncListener;
std::function<void(std::function<void(const PlayerBonusRecord&)>)> PlayerInfo::requestBonusPool;
std::function<std::optional<std::vector<PlayerInfo::OfferWallGame>>()> PlayerInfo::offerWallGames;
std::function<void(PlayerInfo::NewcomerWelfareTaskType, int)> PlayerInfo::newcomerDataListener;

void PlayerInfo::Reset() {
  PlayerWithdrawInfo.reset();
  scoreSyncListener.RemoveAllListeners();
  requestBonusPool = DefaultBonusPool;
  offerWallGames = [] { return std::nullopt; };
  newcomerDataListener = nullptr;
  MallCoinAccess::Reset();
}

namespace {
// Statics of one source file are constructed in order of definition, so this object must stay
// below the members that Reset assigns.
struct Installer {
  Installer() { PlayerInfo::Reset(); }
} installer;
}  // namespace

int PlayerInfo::GameLevel() { return KV::GetInt("QX_SDK_GAME_LEVEL"); }
void PlayerInfo::SetGameLevel(int level) { KV::SetInt("QX_SDK_GAME_LEVEL", level); }
int PlayerInfo::NewcomerWelfareGame_level() { return KV::GetInt(KeyOf(Type::game_level)); }
int PlayerInfo::NewcomerWelfareInstall() { return KV::GetInt(KeyOf(Type::install)); }
int PlayerInfo::NewcomerWelfareAd_num() { return KV::GetInt(KeyOf(Type::ad_num)); }
int PlayerInfo::NewcomerWelfareInvite() { return KV::GetInt(KeyOf(Type::invite)); }

void PlayerInfo::InitUserScoreInfo() {
  if (!FrameConst::loginInfo || FrameConst::loginInfo->configDto.gameScenesMap.Balance == 0) return;
  if (requestBonusPool) {
    requestBonusPool([](const PlayerBonusRecord& record) { SetBonusRecord(record); });
  }
  // Writing the balance back unchanged runs the installed setter, which lets the mall's version
  // refresh its coin displays.
  MallCoinAccess::setGameCoin(MallCoinAccess::getGameCoin());
  // The server's total is reconciled with the device's balance by the request itself (GameCoinSync): it never
  // replaces coins the device credited since its last report.
  EnterSDKConfigManager::Instance().GetConfig([](const QXEnterSdkConfig* config) {
    if (!config || config->needCustomCoin != 1) return;
    CustomCoinModel::ReqTotalCoin(nullptr);
  });
}

void PlayerInfo::UpdateScore(double coinAmount) {
  double bonus = 0;
  if (PlayerWithdrawInfo) {
    RollToServerDay(*PlayerWithdrawInfo);
    PlayerWithdrawInfo->coin = coinAmount;
    bonus = TotalBonus(*PlayerWithdrawInfo);
  }
  scoreSyncListener.Invoke(coinAmount, bonus);
}

void PlayerInfo::UpdateScore(double coinAmount, double bonus) {
  if (PlayerWithdrawInfo) {
    // The roll comes before the new values are written; otherwise a bonus earned today would be
    // moved to yesterday.
    RollToServerDay(*PlayerWithdrawInfo);
    PlayerWithdrawInfo->coin = coinAmount;
    PlayerWithdrawInfo->todayBonus = bonus;
    // Added only to the published figure, after todayBonus was stored: a bonus of 3 with 5 untaken
    // from yesterday stores 3 and publishes 8.
    if (PlayerWithdrawInfo->take == 0) bonus += PlayerWithdrawInfo->yesterdayBonus;
  }
  scoreSyncListener.Invoke(coinAmount, bonus);
}

double PlayerInfo::GetTotalBonus() {
  if (!PlayerWithdrawInfo) return 0;
  RollToServerDay(*PlayerWithdrawInfo);
  return TotalBonus(*PlayerWithdrawInfo);
}

void PlayerInfo::SetBonusRecord(const PlayerBonusRecord& record) {
  // An empty holder never equals a record, so the first one is always published. The comparison
  // includes curTime, so a later server time alone counts as a change.
  if (PlayerWithdrawInfo == record) return;
  PlayerWithdrawInfo = record;
  scoreSyncListener.Invoke(record.coin, TotalBonus(record));
}

void PlayerInfo::Credit(double addCoin, double addBonus) {
  if (!PlayerWithdrawInfo) return;
  // Rolled here as well as in UpdateScore because todayBonus is read for the argument first. With
  // 4 held from the day before, a credit of 1 gives 0 + 1 today; unrolled it would give 5.
  RollToServerDay(*PlayerWithdrawInfo);
  UpdateScore(PlayerWithdrawInfo->coin + addCoin, PlayerWithdrawInfo->todayBonus + addBonus);
}

std::optional<Type> PlayerInfo::ParseTaskType(const std::string& text) {
  for (Type t : {Type::game_level, Type::install, Type::ad_num, Type::invite}) {
    // Indexed by the enum's numeric value, so the names must keep the enum's order.
    static const char* names[] = {"game_level", "install", "ad_num", "invite"};
    if (text == names[static_cast<int>(t)]) return t;
  }
  return std::nullopt;
}

void PlayerInfo::AddNewcomerWelfareData(Type taskType, int count) {
  // Outside the guide neither the counter nor the listener is touched. SetNewcomerWelfareData has
  // no such gate and does not notify.
  if (KV::GetInt("NewcomerWelfareGuide") != 1) return;
  if (const char* key = KeyOf(taskType)) KV::SetInt(key, KV::GetInt(key) + count);
  // The listener receives the amount added, not the new total.
  if (newcomerDataListener) newcomerDataListener(taskType, count);
}

int PlayerInfo::GetNewcomerWelfareData(Type taskType) {
  const char* key = KeyOf(taskType);
  return key ? KV::GetInt(key) : 0;
}

int PlayerInfo::GetNewcomerWelfareData(const std::string& taskType) {
  auto type = ParseTaskType(taskType);
  return type ? GetNewcomerWelfareData(*type) : 0;
}

int PlayerInfo::SetNewcomerWelfareData(Type taskType, int count) {
  const char* key = KeyOf(taskType);
  if (!key) return 0;
  KV::SetInt(key, count);
  return count;
}

int PlayerInfo::SetNewcomerWelfareData(const std::string& taskType, int count) {
  auto type = ParseTaskType(taskType);
  return type ? SetNewcomerWelfareData(*type, count) : 0;
}

void PlayerInfo::CheckInstalledCount() {
  auto games = offerWallGames ? offerWallGames() : std::nullopt;
  if (!games) return;
  int installed = 0;
  for (const OfferWallGame& g : *games)
    if (g.invitedType != 0 || PlatformUtil::GetInstance().IsInstalled(g.pkgName)) ++installed;
  int stored = NewcomerWelfareInstall();
  // Only growth is added: 5 installed against 3 stored adds 2, and uninstalling never lowers the
  // counter. If the guide is not active the stored count stays behind, and a later check adds the
  // difference.
  if (installed > stored) AddNewcomerWelfareData(Type::install, installed - stored);
}

}  // namespace Drelmo::Sorvik::QXSDK
