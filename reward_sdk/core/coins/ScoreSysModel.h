#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiEvent.h"
#include "reward_sdk/core/coins/CoinRecords.h"
#include "reward_sdk/core/records/CoinCodes.h"

namespace Drelmo::Sorvik::QXSDK {

// The coin service's operations over the Android bridge. Replies: "1|payload" runs success with the parsed
// payload, "0" runs fail; a "1" whose payload does not read as the expected JSON is logged and runs neither.
class ScoreSysModel {
 public:
  using Fail = std::function<void()>;
  template <class T>
  using Success = std::function<void(const T&)>;

  static void GetCoinConfigList(Success<std::vector<PivraSdkCoinConfig>> success = {}, Fail fail = {});
  static void GetUserCoinInfo(const std::string& sysCode, Success<PivraSdkCoinModel> success = {}, Fail fail = {});
  static void GenerateCoinSysCode(const std::string& sysCode, Success<PivraSdkCoinConfig> success = {},
                                  Fail fail = {});
  static void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                                     Success<std::string> success = {}, Fail fail = {});
  // coinCount travels as invariant decimal text.
  static void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                           double coinCount, Success<PivraSdkCreditsModel> success = {}, Fail fail = {});
  static void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                           double coinCount, Success<PivraSdkCreditsModel> success = {}, Fail fail = {});
};

// The last known account of each configured currency, with a change listener.
class ScoreInfoSys {
 public:
  static engine::UiEvent<const std::string&, double> scoreSyncListener;
  static std::optional<std::vector<PivraSdkCoinConfig>> coinConfigArr;
  static std::map<std::string, PivraSdkCoinModel> coinModelDic;

  // The SDK configuration's currency list; by default SDKConfig's currencyConfig (none when absent or empty).
  static std::function<std::optional<std::vector<CoinCodes>>()> currencyConfig;

  static void InitUserScoreInfo();
  static void UpdateUserAllScoreInfo();
  static void UpdateScore(const std::string& sysCode, double coinAmount);
  static const PivraSdkCoinModel* GetUserScoreInfoBySysCode(const std::string& sysCode);

  // Empties the cache and the listeners and restores the default currency list (tests).
  static void Reset();
};

// The Android layer's own withdraw page of a coin system.
class WithdrawModel {
 public:
  static void OpenWithdraw(const std::string& sysCode, std::function<void(const std::string&)> callback = {});
};

}  // namespace Drelmo::Sorvik::QXSDK
