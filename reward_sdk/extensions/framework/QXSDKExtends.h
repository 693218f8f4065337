#pragma once
#include <optional>
#include <string>

#include "reward_sdk/core/views/SDKUIManager.h"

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
// The value of a name (exact spelling), or none.
std::optional<ExtendsSceneType> ParseExtendsSceneType(const std::string& name);
// The view manager's key of the page of that type.
QXSDK::ExtendsViewKey ViewKey(ExtendsSceneType type);

// The extension layer's switches and loading overlay; no state of its own.
class QXSDKExtends {
 public:
  // Whether the feature is on for this player: false before login and for types without a switch; otherwise
  // true exactly when the login's switch for the type is 1 (offer-wall types also need an advertising id).
  static bool SceneEntrance(ExtendsSceneType type);
  static void ShowLoading();
  static void HideLoading();
  // Makes the extension layer's components known to templates (page bases, open animation, entrance icons,
  // guides) and hands the registry's share settings to the invite operation. Idempotent; every model's first
  // use runs it.
  static void Install();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
