#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One wheel segment: its id (matched against a spin's wheelId), the coin multiplier shown as a percentage, and
// the 1-based icon type. title and weight are the server's business.
struct QXNewWheelInfo {
  std::int32_t id = 0;
  std::string title;
  double rate = 0;
  std::int32_t type = 0;
  std::int32_t weight = 0;
};
PELLORY_JSON_RECORD(QXNewWheelInfo, id, title, rate, type, weight)

// The wheel's configuration: the segments in layout order and the configuration's id ("configId").
struct QXNewWheelConfigs {
  std::vector<QXNewWheelInfo> wheelRewards;
  std::int32_t id = 0;
};
PELLORY_JSON_RECORD(QXNewWheelConfigs, wheelRewards, id)

// A spin's result: the winning segment and what the server credited (addCoin > 0: coins; withdrawAmount > 0:
// cash through the cash-out road).
struct QXNewWheelReward {
  std::int32_t wheelId = 0;
  double addBonus = 0;
  double addCoin = 0;
  double bonus = 0;
  double coin = 0;
  double withdrawAmount = 0;
};
PELLORY_JSON_RECORD(QXNewWheelReward, wheelId, addBonus, addCoin, bonus, coin, withdrawAmount)

}  // namespace Drelmo::Sorvik::QXSDKExtends
