#pragma once
#include <string>

namespace Drelmo::Sorvik::QXSDKExtends {

// The key of the extension pages, values in declaration order.
enum class ExtendsSceneType : int {
  None = 0, InviteTask, DailyTask, DailyTaskGuide, NoviceTask, NoviceTaskReward, WithdrawPage, WithdrawRecord,
  LuckyDrawPhone, LuckyDrawPhoneRule, FriendRebate, FriendRebateRule, FriendRebateRank, FriendRebateRecord,
  PointsMall, ConfirmInformation, PointsMallRecord, PointsMallRule, IntegralWall, IntegralWallRule, BonusPool,
  BonusPoolRecord, BonusPoolRule, IntegralWallHome, NewcomerWelfare, NewcomerWelfareTask, ChristmasTask,
  ChristmasReward, DailyBonus, DailyBonusRecord, OldInvited, OldInvitedRule, NewLuckyWheel, Question, Answer,
  PopUpAd, Announce, CurrencyMall, CurrencyMallRecord, GuessColor, WeMedia, Operational,
};
constexpr int kExtendsSceneTypeCount = 42;

// The value's name as sent in texts ("" outside the enumeration).
const char* ExtendsSceneTypeName(ExtendsSceneType type);

// The extension layer's switches and loading overlay; no state of its own.
class QXSDKExtends {
 public:
  // Whether the feature is on for this player: false before login and for types without a switch; otherwise
  // true exactly when the login's switch for the type is 1 (offer-wall types also need an advertising id).
  static bool SceneEntrance(ExtendsSceneType type);
  static void ShowLoading();
  static void HideLoading();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
