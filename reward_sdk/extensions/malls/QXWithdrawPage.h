#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The mall's tabs; also the value of WithdrawItems::type.
enum class PointsMallEnum : std::int32_t { None = 0, Money = 1, GiftCard = 2, Goods = 3 };

// One unlock task of a mall item. gameCode: "sign", "invite", "level", "adNumDaily"; other text is a plain task.
struct Tasks {
  double amount = 0;
  std::string gameCode;
  std::string title;
  std::int32_t levels = 0;
  std::int32_t currentLevel = 0;
  std::int32_t taked = 0;
};
PELLORY_JSON_RECORD(Tasks, amount, gameCode, title, levels, currentLevel, taked)

// One mall item.
struct WithdrawItems {
  std::int32_t id = 0;
  std::int32_t goodsId = 0;
  double amount = 0;  // cash value
  std::int32_t maxWithdrawTimes = 0;
  std::int32_t withdrawTimes = 0;
  std::string image;
  std::int32_t type = 0;       // PointsMallEnum value
  std::int32_t resetType = 0;  // 3: novice item
  std::int32_t unCheck = 0;    // 1: no balance check
  std::vector<Tasks> tasks;
  std::string title;

  bool UsedUp() const { return withdrawTimes >= maxWithdrawTimes; }
  bool IsNovice() const { return resetType == 3; }
};
PELLORY_JSON_RECORD(WithdrawItems, id, goodsId, amount, maxWithdrawTimes, withdrawTimes, image, type, resetType, unCheck,
                    tasks, title)

// The mall's page record.
struct QXWithdrawPage {
  double amount = 0;  // cash balance
  double coin = 0;    // coin balance
  bool sign = false;  // today's sign-in done
  std::vector<WithdrawItems> withdrawItems;
  std::string withdrawType;
  std::string withdrawTypeIcon;
  std::int32_t rate = 0;  // coins per cash unit
  double exchange = 0;    // cash per game coin (currency mall)
};
PELLORY_JSON_RECORD(QXWithdrawPage, amount, coin, sign, withdrawItems, withdrawType, withdrawTypeIcon, rate, exchange)

// The sign-in reply.
struct RebateSign {
  std::int32_t day = 0;
  bool signResult = false;
};
PELLORY_JSON_RECORD(RebateSign, day, signResult)

}  // namespace Drelmo::Sorvik::QXSDKExtends
