#pragma once
#include "platform/scene/Component.h"
#include "reward_sdk/extensions/tasks/FriendRebateRecords.h"
#include "reward_sdk/extensions/tasks/OldInvitedConfig.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One invited friend in a list: the friend rebate's rows (ads and the coins they earned) and the old-user
// invitation's (ads only). Children "Id", "Number" and "CountTxt" (texts).
class FriendRebateItem : public engine::Component {
 public:
  void ShowContent(const InvitedAdRebates& friendRow);
  void ShowContent(const OldInvitedAdRebates& friendRow);
  static void Install();

 private:
  void Fill(const std::string& userId, const std::string& number, const std::string& count);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
