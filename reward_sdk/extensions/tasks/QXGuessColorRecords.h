#pragma once
#include <cstdint>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The guess-the-colour configuration: the free plays allowed, the plays made, and the recent result cards
// (1..4, oldest first).
struct QXGuessColorConfigs {
  std::int32_t freeTimes = 0;
  std::int32_t playTimes = 0;
  std::vector<std::int32_t> rewardHistory;
};
PELLORY_JSON_RECORD(QXGuessColorConfigs, freeTimes, playTimes, rewardHistory)

// One play's outcome. rewardType: 0 a miss, 1 server coins, 2 cash (withdrawAmount), 3 the game's local coins.
// result is the revealed card 1..4; rate and wheelId are carried.
struct QXGuessColorReward {
  double addBonus = 0;
  double addCoin = 0;
  double bonus = 0;
  double coin = 0;
  double rate = 0;
  std::int32_t result = 0;
  std::int32_t rewardType = 0;
  std::int32_t wheelId = 0;
  double withdrawAmount = 0;
};
PELLORY_JSON_RECORD(QXGuessColorReward, addBonus, addCoin, bonus, coin, rate, result, rewardType, wheelId,
                    withdrawAmount)

}  // namespace Drelmo::Sorvik::QXSDKExtends
