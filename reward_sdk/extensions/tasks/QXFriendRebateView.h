#pragma once
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/tasks/FriendRebateRecords.h"
#include "reward_sdk/extensions/tasks/QXPagedList.h"
#include "reward_sdk/extensions/tasks/QXRebateCountdown.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The friend rebate's main page: the coin balance (kept current by the score listener), the ad and invitation
// rebates with their claim buttons, a countdown to the next period that reloads page 1 at zero, the invited
// friends paged when a drag ends at the bottom, the invite button and the buttons to the leaderboard, records and
// rules. Template references: the texts DiamondTxt, MyIDTxt, RewardTxt, FriendRewardTxt, FriendCountTxt,
// InvitationCountTxt, Get, TodayTxt, CountDown; the buttons RankBtn, RuleBtn, CloseBtn, AdBtn, FriendBtn,
// InvitedBtn, RecordBtn (a claim button's child "Text" carries the outline); ItemP (rows; its first child is not a
// row and stays), Item (row resource with FriendRebateItem), ScrollRectControl (the list's bottom hook).
class QXFriendRebateView : public QXExtendsView {
 public:
  static constexpr const char* color1 = "#DB8120";  // claimable
  static constexpr const char* color2 = "#616161";  // taken or nothing to take

  FriendRebate _FriendRebate;
  engine::Ref<engine::Text> DiamondTxt, MyIDTxt, RewardTxt, FriendRewardTxt, FriendCountTxt, InvitationCountTxt, Get,
      TodayTxt, CountDown;
  engine::Ref<engine::Button> RankBtn, RuleBtn, CloseBtn, AdBtn, FriendBtn, InvitedBtn, RecordBtn;
  engine::Ref<engine::GameObject> ItemP, ScrollRectControl;

  // Whether a claim button takes taps: not taken in this period and something to take.
  static bool Claimable(bool taken, double amount) { return !taken && amount > 0; }

  void Init();
  void RefreshFriends();
  void RefreshLeftTime();
  void SetNextPage();
  engine::GameObject* AddFriendItem(const InvitedAdRebates& friendRow);
  void DiamondCurrencyUpdate(double amount, double bonus);

  void RankBtnOnClick();
  void RuleBtnOnClick();
  void CloseBtnOnClick();
  void AdBtnOnClick();
  void FriendBtnOnClick();
  void InvitedBtnOnClick();
  void RecordBtnOnClick();

  const QXRebateCountdown& countdown() const { return countdown_; }
  const QXPagedList& friendPages() const { return pages_; }

  static void Install();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void AddRow(const InvitedAdRebates& friendRow);
  void Claim(const char* coinType, engine::Button* button);
  void Reload();
  void Unsubscribe();

  std::string rowTemplate_;
  QXPagedList pages_{10};
  QXRebateCountdown countdown_;
  int scoreListener_ = -1;
  int rowCount_ = 0;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
