#pragma once
#include <cstdint>
#include <string>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDK {

// Records of the Android layer's coin service.
struct PivraSdkCoinConfig {
  std::string configName;
  std::string icon;
  std::string sysCode;
  std::int32_t withdrawAble = 0;
  double convertCoin = 0;
};
PELLORY_JSON_RECORD(PivraSdkCoinConfig, configName, icon, sysCode, withdrawAble, convertCoin)

struct PivraSdkCoinModel {
  double coin = 0;
  std::string sysCode;
  double totalAdd = 0;
  double convertCoin = 0;
  std::string balance;
};
PELLORY_JSON_RECORD(PivraSdkCoinModel, coin, sysCode, totalAdd, convertCoin, balance)

struct PivraSdkCoinDetailModel {
  std::string backup;
  std::string requestNo;
  double beforeCoin = 0;
  double actualCoin = 0;
  double operateCoin = 0;
};
PELLORY_JSON_RECORD(PivraSdkCoinDetailModel, backup, requestNo, beforeCoin, actualCoin, operateCoin)

struct PivraSdkCreditsModel {
  double optCoin = 0;
  PivraSdkCoinConfig userCoin;
  PivraSdkCoinDetailModel userCoinDetail;
};
PELLORY_JSON_RECORD(PivraSdkCreditsModel, optCoin, userCoin, userCoinDetail)

}  // namespace Drelmo::Sorvik::QXSDK
