#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "reward_sdk/extensions/tasks/QXNewUserAmount.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One leaderboard row of the daily bonus (a smaller rank is better).
struct QXDailBonusRankModel {
  double dailyBonusTotalAmount = 0;
  std::string name;
  std::int32_t rank = 0;
};
PELLORY_JSON_RECORD(QXDailBonusRankModel, dailyBonusTotalAmount, name, rank)

// The daily-bonus configuration. isTakeEnvelope non-zero: the envelope block is not offered; envelopeRewardType
// 1: not offered here, 2: coins, else cash; isLocalZone 1: days end at the device's midnight, else at UTC's.
struct QXDailyBonusConfigModel {
  std::int32_t isTakeEnvelope = 0;
  std::int32_t envelopeVideo = 0;
  double newUserEnvelopeAmount = 0;
  std::int32_t isTakeBonus = 0;
  std::int32_t bonusVideo = 0;
  double dailyBonusAmount = 0;
  double dailyBonusTotalAmount = 0;
  double minWithdrawAmount = 0;
  double myRank = 0;
  std::vector<QXDailBonusRankModel> rankList;
  std::int64_t curTime = 0;
  std::int32_t isLocalZone = 0;
  std::int32_t envelopeRewardType = 0;
  std::optional<std::vector<QXNewUserEcpmItem>> ecpmItems;
};
PELLORY_JSON_RECORD(QXDailyBonusConfigModel, isTakeEnvelope, envelopeVideo, newUserEnvelopeAmount, isTakeBonus,
                    bonusVideo, dailyBonusAmount, dailyBonusTotalAmount, minWithdrawAmount, myRank, rankList, curTime,
                    isLocalZone, envelopeRewardType, ecpmItems)

}  // namespace Drelmo::Sorvik::QXSDKExtends
