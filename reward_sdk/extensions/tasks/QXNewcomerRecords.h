#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One newcomer task: bound to a day of the plan and to the locally counted activity gameCode ("game_level",
// "install", "ad_num", "invite"); claimable once that count reaches levels. currentLevel is the server's
// count, authoritative for invite tasks only.
struct QXNewcomerTaskItem {
  double amount = 0;
  std::int32_t currentLevel = 0;
  std::int32_t day = 0;
  std::string gameCode;
  std::int32_t id = 0;
  std::int32_t levels = 0;
  std::int32_t taked = 0;
  std::string title;
  std::int32_t video = 0;
};
PELLORY_JSON_RECORD(QXNewcomerTaskItem, amount, currentLevel, day, gameCode, id, levels, taked, title, video)

// The newcomer task set: the cash collected so far toward withdrawAmount, the plan's seconds left (as text),
// its length in days and every day's tasks.
struct QXnewcomerTask {
  double amount = 0;
  double initAmount = 0;
  std::string leftTime;
  std::int32_t duration = 0;
  std::vector<QXNewcomerTaskItem> taskList;
  std::int32_t withdraw = 0;
  double withdrawAmount = 0;
};
PELLORY_JSON_RECORD(QXnewcomerTask, amount, initAmount, leftTime, duration, taskList, withdraw, withdrawAmount)

}  // namespace Drelmo::Sorvik::QXSDKExtends
