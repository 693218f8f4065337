#include "reward_sdk/core/coins/ScoreSysModel.h"

#include "platform/log/Log.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/views/SDKResConfig.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::json::Json;

// Turns a bridge reply into success(payload read as T) or fail().
template <class T>
PlatformUtil::Callback Reply(const char* operation, ScoreSysModel::Success<T> success, ScoreSysModel::Fail fail,
                             std::function<void(const T&)> before = {}) {
  return [=](const std::string& reply) {
    std::vector<std::string> parts = SDKGaming::SplitParts(reply);
    if (parts[0] == "0") {
      if (fail) fail();
      return;
    }
    if (parts[0] != "1") return;
    T value{};
    bool ok = parts.size() > 1;
    if (ok) {
      if constexpr (std::is_same_v<T, std::string>) {
        value = parts[1];
      } else {
        std::optional<Json> j = engine::json::Parse(parts[1]);
        ok = j && engine::json::ReadValue(*j, value);
      }
    }
    if (!ok) {
      engine::log::Error(std::string(operation) + ": unreadable reply from the Android layer: " + reply);
      return;
    }
    if (before) before(value);
    if (success) success(value);
  };
}

// The packed SDK configuration's currencyConfig; none without the configuration or with an empty list.
std::optional<std::vector<CoinCodes>> ConfiguredCurrencies() {
  const SDKConfig* config = SDKConfig::Instance();
  if (!config || config->currencyConfig.empty()) return std::nullopt;
  return config->currencyConfig;
}

}  // namespace

void ScoreSysModel::GetCoinConfigList(Success<std::vector<PivraSdkCoinConfig>> success, Fail fail) {
  PlatformUtil::GetInstance().GetCoinConfigList(Reply<std::vector<PivraSdkCoinConfig>>(
      "GetCoinConfigList", std::move(success), std::move(fail),
      [](const std::vector<PivraSdkCoinConfig>& list) { ScoreInfoSys::coinConfigArr = list; }));
}

void ScoreSysModel::GetUserCoinInfo(const std::string& sysCode, Success<PivraSdkCoinModel> success, Fail fail) {
  PlatformUtil::GetInstance().GetUserCoinInfo(
      sysCode, Reply<PivraSdkCoinModel>("GetUserCoinInfo", std::move(success), std::move(fail)));
}

void ScoreSysModel::GenerateCoinSysCode(const std::string& sysCode, Success<PivraSdkCoinConfig> success,
                                        Fail fail) {
  PlatformUtil::GetInstance().GenerateCoinSysCode(
      sysCode, Reply<PivraSdkCoinConfig>("GenerateCoinSysCode", std::move(success), std::move(fail)));
}

void ScoreSysModel::GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                           Success<std::string> success, Fail fail) {
  PlatformUtil::GetInstance().GetUserCoinInfoSysCode(
      sysCode, coinCode, Reply<std::string>("GetUserCoinInfoSysCode", std::move(success), std::move(fail)));
}

void ScoreSysModel::AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                                 double coinCount, Success<PivraSdkCreditsModel> success, Fail fail) {
  PlatformUtil::GetInstance().AddUserScore(
      sysCode, coinCode, backup, coinCount,
      Reply<PivraSdkCreditsModel>("AddUserScore", std::move(success), std::move(fail)));
}

void ScoreSysModel::SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                                 double coinCount, Success<PivraSdkCreditsModel> success, Fail fail) {
  PlatformUtil::GetInstance().SubUserScore(
      sysCode, coinCode, backup, coinCount,
      Reply<PivraSdkCreditsModel>("SubUserScore", std::move(success), std::move(fail)));
}

engine::UiEvent<const std::string&, double> ScoreInfoSys::scoreSyncListener;
std::optional<std::vector<PivraSdkCoinConfig>> ScoreInfoSys::coinConfigArr;
std::map<std::string, PivraSdkCoinModel> ScoreInfoSys::coinModelDic;
std::function<std::optional<std::vector<CoinCodes>>()> ScoreInfoSys::currencyConfig = ConfiguredCurrencies;

void ScoreInfoSys::Reset() {
  scoreSyncListener.RemoveAllListeners();
  coinConfigArr.reset();
  coinModelDic.clear();
  currencyConfig = ConfiguredCurrencies;
}

void ScoreInfoSys::InitUserScoreInfo() {
  ScoreSysModel::GetCoinConfigList();
  UpdateUserAllScoreInfo();
}

void ScoreInfoSys::UpdateUserAllScoreInfo() {
  auto rows = currencyConfig ? currencyConfig() : std::nullopt;
  if (!rows) return;
  for (const CoinCodes& row : *rows) {
    ScoreSysModel::GetUserCoinInfo(row.sysCode, [](const PivraSdkCoinModel& model) {
      coinModelDic[model.sysCode] = model;
      scoreSyncListener.Invoke(model.sysCode, model.coin);
    });
  }
}

void ScoreInfoSys::UpdateScore(const std::string& sysCode, double coinAmount) {
  auto it = coinModelDic.find(sysCode);
  if (it != coinModelDic.end()) it->second.coin = coinAmount;
  scoreSyncListener.Invoke(sysCode, coinAmount);
}

const PivraSdkCoinModel* ScoreInfoSys::GetUserScoreInfoBySysCode(const std::string& sysCode) {
  auto it = coinModelDic.find(sysCode);
  return it == coinModelDic.end() ? nullptr : &it->second;
}

void WithdrawModel::OpenWithdraw(const std::string& sysCode, std::function<void(const std::string&)> callback) {
  PlatformUtil::GetInstance().OpenWithdraw(sysCode, [callback](const std::string& status) {
    ScoreInfoSys::UpdateUserAllScoreInfo();
    if (callback) callback(status);
  });
}

}  // namespace Drelmo::Sorvik::QXSDK
