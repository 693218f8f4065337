#pragma once
#include <cstdint>
#include <string>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The bonus pool's state (GET /api/ad_rebate/coin_info). Bonuses are in coins; rate coins make one unit of the
// account currency.
struct QXAdRebateCoinInfo {
  double coin = 0;
  int take = 0;  // not 0: yesterday's bonus was cashed out
  double todayBonus = 0;
  double yesterdayBonus = 0;
  double minAmount = 0;
  double maxAmminAmountount = 0;
  int rate = 0;
  std::int64_t curTime = 0;  // server time, Unix seconds
  int isLocalZone = 0;       // 1: days count in the device's local time

  // A bonus in cash; 0 while the rate is 0 or below (no division by it).
  double CashOf(double bonus) const { return rate > 0 ? bonus / rate : 0; }
  // Yesterday's bonus can be cashed out: not taken, above 0, at least minAmount in cash, and a usable rate.
  bool Withdrawable() const { return take == 0 && yesterdayBonus > 0 && rate > 0 && CashOf(yesterdayBonus) >= minAmount; }
};
PELLORY_JSON_RECORD(QXAdRebateCoinInfo, coin, take, todayBonus, yesterdayBonus, minAmount, maxAmminAmountount, rate,
                    curTime, isLocalZone)

}  // namespace Drelmo::Sorvik::QXSDKExtends
