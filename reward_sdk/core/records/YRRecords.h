/*
 * Holds plain records that the JSON layer fills and the scene models read. YRDataCommon carries
 * the award, the coin account and the ad rules, and the YRData_ records extend it with a config
 * part of their own. Each struct is followed by a macro line naming its mapped fields, and a
 * derived record names the inherited ones again. Field initialisers give the values a record has
 * before anything is read into it.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDK {

// Reward data as the reward server describes it: an award, the coin account after it and its ad rules.
struct YRAward {
  std::string id;
  std::string sysCode;
  std::string sysName;
  std::string sysIcon;
  std::string coinCode;
  std::string coinRuleName;
  // SettlementModel::ReqDouble adds the doubling reply's amount to this one, so after a doubling
  // it holds the sum of both.
  double amount = 0;
  std::int32_t doubles = 0;  // times the award may still be doubled
};
PELLORY_JSON_RECORD(YRAward, id, sysCode, sysName, sysIcon, coinCode, coinRuleName, amount, doubles)

struct YRUserCoin {
  std::string sysCode;
  std::string prdId;
  std::string deviceId;
  // SettlementModel passes this with sysCode to the score display, as the account's standing
  // rather than the gain of one award.
  double coin = 0;
  double totalAdd = 0;
};
PELLORY_JSON_RECORD(YRUserCoin, sysCode, prdId, deviceId, coin, totalAdd)

struct YRAds {
  std::int32_t levelMax = 1;
  std::int32_t levelMaxPerRound = 1;
  std::int32_t currentLevel = 0;
  std::int32_t video = 1;
  std::int32_t interstitial = 0;
  std::int32_t countdown = 0;
  std::int32_t lockInterval = 0;
};
PELLORY_JSON_RECORD(YRAds, levelMax, levelMaxPerRound, currentLevel, video, interstitial, countdown, lockInterval)

struct YRDataCommon {
  YRAward award;
  YRUserCoin userCoin;
  YRAds ads;
};
PELLORY_JSON_RECORD(YRDataCommon, award, userCoin, ads)

struct YRDataDouble {
  // Read from the reply to a doubling request. Its award amount is added to the shown award, while
  // its userCoin replaces the old account whole.
  YRAward award;
  YRUserCoin userCoin;
};
PELLORY_JSON_RECORD(YRDataDouble, award, userCoin)

struct YRAchievementConfig {
  std::vector<std::int32_t> scores;
};
PELLORY_JSON_RECORD(YRAchievementConfig, scores)

struct YRData_Achievement : YRDataCommon {
  YRAchievementConfig config;
};
PELLORY_JSON_RECORD(YRData_Achievement, award, userCoin, ads, config)

struct YRBoxConfig : YRDataCommon {
  std::int32_t firstTimes = 0;
};
PELLORY_JSON_RECORD(YRBoxConfig, award, userCoin, ads, firstTimes)

struct YRData_Box : YRDataCommon {
  YRBoxConfig config;
};
PELLORY_JSON_RECORD(YRData_Box, award, userCoin, ads, config)

struct YRSignConfig {
  std::int32_t currentDay = 0;
  std::int32_t checkedToday = 0;
  std::vector<YRAward> awards;
};
PELLORY_JSON_RECORD(YRSignConfig, currentDay, checkedToday, awards)

struct YRData_Sign : YRDataCommon {
  YRSignConfig config;
};
PELLORY_JSON_RECORD(YRData_Sign, award, userCoin, ads, config)

struct YRSlotConfig {
  // SlotModel::BeforeGate fills a list of this kind locally with nine awards that carry just an
  // id.
  std::vector<YRAward> awards;
};
PELLORY_JSON_RECORD(YRSlotConfig, awards)

struct YRData_Slot : YRDataCommon {
  YRSlotConfig config;
};
PELLORY_JSON_RECORD(YRData_Slot, award, userCoin, ads, config)

struct YRTurntableConfig {
  std::vector<YRAward> awards;
};
PELLORY_JSON_RECORD(YRTurntableConfig, awards)

struct YRData_Turntable : YRDataCommon {
  YRTurntableConfig config;
};
PELLORY_JSON_RECORD(YRData_Turntable, award, userCoin, ads, config)

struct YRData_ScratchCard : YRDataCommon {
  // Here config is a single award, not a record with a list of awards as for the slot and the
  // turntable.
  YRAward config;
};
PELLORY_JSON_RECORD(YRData_ScratchCard, award, userCoin, ads, config)

struct YRWithdrawInfo {
  std::int32_t id = 0;
  double amount = 0;
};
PELLORY_JSON_RECORD(YRWithdrawInfo, id, amount)

struct YRWithdrawListData {
  double userPoints = 0;
  double exchangeRate = 0;
  std::vector<YRWithdrawInfo> amazonPointsWithdrawList;
  std::vector<YRWithdrawInfo> cashAppPointsWithdrawList;
  std::vector<YRWithdrawInfo> pointsWithdrawList;
  std::vector<YRWithdrawInfo> paypalPointsWithdrawList;
};
PELLORY_JSON_RECORD(YRWithdrawListData, userPoints, exchangeRate, amazonPointsWithdrawList,
                    cashAppPointsWithdrawList, pointsWithdrawList, paypalPointsWithdrawList)

}  // namespace Drelmo::Sorvik::QXSDK
