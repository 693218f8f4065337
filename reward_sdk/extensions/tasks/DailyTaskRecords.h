#pragma once
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "reward_sdk/extensions/tasks/InviteTaskRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One cash-out step of the daily task. status: 0 not reached, 1 can be cashed out, 2 cashed out.
struct DailyWithdrawAmount {
  double amount = 0;
  int id = 0;
  int status = 0;
};
PELLORY_JSON_RECORD(DailyWithdrawAmount, amount, id, status)

struct YRData_DailyTask {
  int days = 0;
  int remainDays = 0;
  double totalScore = 0;  // the reply's number or text, made a number by the model
  std::string withdrawType;
  std::string withdrawTypeIcon;
  std::vector<TaskInfo> tasks;
  std::vector<DailyWithdrawAmount> withdrawAmounts;
};
PELLORY_JSON_RECORD(YRData_DailyTask, days, remainDays, totalScore, withdrawType, withdrawTypeIcon, tasks,
                    withdrawAmounts)

}  // namespace Drelmo::Sorvik::QXSDKExtends
