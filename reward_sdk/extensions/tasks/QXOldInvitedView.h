#pragma once
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/tasks/OldInvitedConfig.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The old-user invitation page: the cash earned for invited friends, cashed out (business code old_invited) once
// it reaches the minimum, the friends of the one reply, invite, records (the virtual card for USD accounts) and
// rules. Template references: the texts MyIDTxt, FriendCountTxt, InvitationCountTxt, InvitationTipsTxt,
// InvitationSingleRewardTxt, Get, FriendRewardTxt; the buttons RuleBtn, CloseBtn, FriendBtn (claim; its child
// "Text" carries the outline), InvitedBtn, RecordBtn; ItemP (rows after its first child), Item (row resource with
// FriendRebateItem), ScrollRectControl.
class QXOldInvitedView : public QXExtendsView {
 public:
  static constexpr const char* color1 = "#33AD06";  // claimable
  static constexpr const char* color2 = "#616161";

  OldInvitedConfig InvitedRebate;
  engine::Ref<engine::Text> MyIDTxt, FriendCountTxt, InvitationCountTxt, InvitationTipsTxt, InvitationSingleRewardTxt,
      Get, FriendRewardTxt;
  engine::Ref<engine::Button> RuleBtn, CloseBtn, FriendBtn, InvitedBtn, RecordBtn;
  engine::Ref<engine::GameObject> ItemP;

  // The account's currency symbol followed by the amount text.
  static std::string CashText(double amount);
  static bool Claimable(const OldInvitedConfig& c) { return c.amount >= c.minAmount; }

  void Init();
  void RefreshFriends();
  engine::GameObject* AddFriendItem(const OldInvitedAdRebates& friendRow);

  void FriendBtnOnClick();
  void InvitedBtnOnClick();
  void RecordBtnOnClick();
  void RuleBtnOnClick();
  void CloseBtnOnClick();

  static void Install();

 protected:
  void Awake() override;

 private:
  std::string rowTemplate_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
