#pragma once
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "reward_sdk/core/records/YRRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One task line: of an invited friend's game, or of the daily task.
struct TaskInfo {
  std::string gameCode;
  std::string title;
  int levels = 0;
  int currentLevel = 0;
  double amount = 0;
  int taked = 0;
};
PELLORY_JSON_RECORD(TaskInfo, gameCode, title, levels, currentLevel, amount, taked)

struct FriendInvited {
  std::string userId;
  std::vector<TaskInfo> games;
};
PELLORY_JSON_RECORD(FriendInvited, userId, games)

// The invite task: the target, what was reached and cashed out, and one page of friends.
struct YRData_Invite {
  int inviteTarget = 0;
  int inviteCompleted = 0;
  int canTakeNum = 0;
  int taked = 0;
  QXSDK::YRAward award;
  std::vector<FriendInvited> friendInviteds;
};
PELLORY_JSON_RECORD(YRData_Invite, inviteTarget, inviteCompleted, canTakeNum, taked, award, friendInviteds)

}  // namespace Drelmo::Sorvik::QXSDKExtends
