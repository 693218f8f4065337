#pragma once
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One invited friend of the friend rebate.
struct InvitedAdRebates {
  double coin = 0;  // coins earned from this friend (approximate)
  int num = 0;      // ads the friend watched
  std::string userId;
};
PELLORY_JSON_RECORD(InvitedAdRebates, coin, num, userId)

// The friend rebate's main page (one page of friends and the period's values).
struct FriendRebate {
  double adCoin = 0;
  bool adCoinTake = false;
  double inviteCoin = 0;
  bool inviteCoinTake = false;
  std::vector<InvitedAdRebates> invitedAdRebates;
  int invitedUserNum = 0;
  int needAdNum = 0;
  int timeLeft = 0;  // seconds to the next period
  int yesterdayInviteNum = 0;
};
PELLORY_JSON_RECORD(FriendRebate, adCoin, adCoinTake, inviteCoin, inviteCoinTake, invitedAdRebates, invitedUserNum,
                    needAdNum, timeLeft, yesterdayInviteNum)

// The reply of a claim: coins just paid and the balance after it.
struct FriendClaim {
  double addCoin = 0;
  double coin = 0;
};
PELLORY_JSON_RECORD(FriendClaim, addCoin, coin)

// One leaderboard row (the rank reply is an array of these).
struct InvitedTotalAds {
  std::string userId;
  int num = 0;
};
PELLORY_JSON_RECORD(InvitedTotalAds, userId, num)

// One rebate coin record; operate "friend_ad" is an ad rebate, anything else an invitation rebate.
struct FriendRebateRecord {
  std::string userId;
  double changeCoin = 0;
  std::string ctime;
  std::string operate;
};
PELLORY_JSON_RECORD(FriendRebateRecord, userId, changeCoin, ctime, operate)

struct FriendRebateRecords {
  std::vector<FriendRebateRecord> coinRecordList;
};
PELLORY_JSON_RECORD(FriendRebateRecords, coinRecordList)

}  // namespace Drelmo::Sorvik::QXSDKExtends
