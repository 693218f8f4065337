#pragma once
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One friend of the old-user invitation.
struct OldInvitedAdRebates {
  double amount = 0;
  int num = 0;
  std::string userId;
};
PELLORY_JSON_RECORD(OldInvitedAdRebates, amount, num, userId)

// The old-user invitation's cash balance and friends.
struct OldInvitedConfig {
  double amount = 0;  // cash earned, not yet cashed out
  double minAmount = 0;
  int invitedUserNum = 0;
  int yesterdayInviteNum = 0;
  int rewardInviteNum = 0;
  double singleInviteAmount = 0;
  int needAdNum = 0;
  std::vector<OldInvitedAdRebates> invitedAdRebates;
};
PELLORY_JSON_RECORD(OldInvitedConfig, amount, minAmount, invitedUserNum, yesterdayInviteNum, rewardInviteNum,
                    singleInviteAmount, needAdNum, invitedAdRebates)

}  // namespace Drelmo::Sorvik::QXSDKExtends
