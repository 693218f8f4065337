#pragma once
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "reward_sdk/core/records/YRRecords.h"
#include "reward_sdk/extensions/tasks/OldInvitedConfig.h"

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

// An invitation ad-rebate reply; nothing in the program reads or writes it. Its friends are rows of the old-user
// invitation's kind.
using QXInvitationAd_Ads = OldInvitedAdRebates;

struct QXInvitationAd_Games {
  std::string gameCode;
  int level = 0;
  int maxLevel = 0;
  std::string title;
};
PELLORY_JSON_RECORD(QXInvitationAd_Games, gameCode, level, maxLevel, title)

struct QXInvitationAd {
  double amount = 0;
  std::vector<QXInvitationAd_Games> games;
  std::vector<QXInvitationAd_Ads> invitedAds;
  int invitedUserNum = 0;
  double minWithdrawAmount = 0;
  int timeLeft = 0;
  bool withdraw = false;
  std::string withdrawType;
  std::string withdrawTypeIcon;
};
PELLORY_JSON_RECORD(QXInvitationAd, amount, games, invitedAds, invitedUserNum, minWithdrawAmount, timeLeft, withdraw,
                    withdrawType, withdrawTypeIcon)

}  // namespace Drelmo::Sorvik::QXSDKExtends
