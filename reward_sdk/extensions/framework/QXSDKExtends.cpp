/*
 * Joins the feature types to their names, their server switches and their template components.
 * SceneEntrance is the test behind the entrance icons: it reads the login's switch for a type and,
 * for the offer wall, also needs an ad id. Install registers the components under the names that
 * templates use and sets two PlatformUtil callbacks. Templates with these component names
 * therefore depend on Install having run. Names and types convert both ways through one array,
 * which also supplies the name in the view manager's keys.
 */
#include "reward_sdk/extensions/framework/QXSDKExtends.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "frame/language/LanguagesTool.h"
#include "platform/scene/Template.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/QXCreditCardEntrance.h"
#include "reward_sdk/core/views/ViewTypes.h"
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"
#include "reward_sdk/extensions/malls/QXBannerItem.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/malls/QXNewWheelView.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusEntrance.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusView.h"
#include "reward_sdk/extensions/tasks/QXDailyTaskView.h"
#include "reward_sdk/extensions/tasks/QXGuessColorView.h"
#include "reward_sdk/extensions/tasks/QXInviteTaskView.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareEntrance.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskView.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareView.h"
#include "reward_sdk/extensions/framework/QXViewAni.h"
#include "reward_sdk/extensions/framework/SDKExtendsResConfig.h"
#include "reward_sdk/extensions/malls/QXBonusPoolEntrance.h"
#include "reward_sdk/extensions/malls/QXBonusPoolModel.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRecordView.h"
#include "reward_sdk/extensions/malls/QXBonusPoolView.h"
#include "reward_sdk/extensions/tasks/QXAnnounceView.h"
#include "reward_sdk/extensions/tasks/QXAnswerView.h"
#include "reward_sdk/extensions/tasks/QXNoticeTips.h"
#include "reward_sdk/extensions/tasks/QXOperationalView.h"
#include "reward_sdk/extensions/tasks/QXQuestionView.h"
#include "reward_sdk/extensions/tasks/QXWeMediaAdView.h"
#include "reward_sdk/extensions/tasks/QXPopUpAdView.h"
#include "reward_sdk/extensions/tasks/QXChristmasBoxView.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskEntrance.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskView.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateRecordView.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateView.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedView.h"
#include "reward_sdk/extensions/tasks/QXRuleTextView.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneView.h"
#include "reward_sdk/extensions/malls/QXConfirmInformationView.h"
#include "reward_sdk/extensions/malls/QXIntegralWallView.h"
#include "reward_sdk/extensions/malls/QXPointsMallRecordView.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallRecordView.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallView.h"
#include "reward_sdk/extensions/malls/QXPointsMallView.h"
#include "reward_sdk/extensions/tasks/QXNoviceTaskView.h"
#include "reward_sdk/extensions/malls/QXPointsMallRuleView.h"
#include "reward_sdk/scenes/QXEntrance.h"
#include "reward_sdk/scenes/QXNoviceTaskRewardView.h"
#include "reward_sdk/scenes/QXGuideView.h"
#include "reward_sdk/scenes/QXGuideView_ButtonClick.h"

namespace Drelmo::Sorvik::QXSDKExtends {
namespace {

namespace core = Drelmo::Sorvik::QXSDK;
using Switch = std::int32_t core::GameScenesMap::*;

// Indexed by the enum's value, so the order must follow ExtendsSceneType: value 14 reads
// "PointsMall". A new type needs its name at the same position. A missing entry at the end would
// still compile, but std::array fills it with null, and ParseExtendsSceneType would then compare a
// string with a null pointer.
constexpr std::array<const char*, kExtendsSceneTypeCount> kNames = {
    "None", "InviteTask", "DailyTask", "DailyTaskGuide", "NoviceTask", "NoviceTaskReward", "WithdrawPage",
    "WithdrawRecord", "LuckyDrawPhone", "LuckyDrawPhoneRule", "FriendRebate", "FriendRebateRule",
    "FriendRebateRank", "FriendRebateRecord", "PointsMall", "ConfirmInformation", "PointsMallRecord",
    "PointsMallRule", "IntegralWall", "IntegralWallRule", "BonusPool", "BonusPoolRecord", "BonusPoolRule",
    "IntegralWallHome", "NewcomerWelfare", "NewcomerWelfareTask", "ChristmasTask", "ChristmasReward", "DailyBonus",
    "DailyBonusRecord", "OldInvited", "OldInvitedRule", "NewLuckyWheel", "Question", "Answer", "PopUpAd",
    "Announce", "CurrencyMall", "CurrencyMallRecord", "GuessColor", "WeMedia", "Operational"};

// The switch of each type, nullptr for the types without one.
Switch SwitchOf(ExtendsSceneType type) {
  using T = ExtendsSceneType;
  using M = core::GameScenesMap;
  // A feature's subpages share its switch, so they go on and off together.
  switch (type) {
    case T::InviteTask: return &M::invitation;
    case T::NoviceTask: return &M::new_user_envelope;
    // For example, ad_rebate at 1 turns on PointsMall and its record, rule and confirmation pages
    // as well as WithdrawPage.
    case T::WithdrawPage: case T::PointsMall: case T::ConfirmInformation: case T::PointsMallRecord:
    case T::PointsMallRule: return &M::ad_rebate;
    case T::LuckyDrawPhone: case T::LuckyDrawPhoneRule: return &M::lucky_draw;
    case T::FriendRebate: case T::FriendRebateRule: case T::FriendRebateRank: case T::FriendRebateRecord:
      return &M::invitation_ad_rebate;
    case T::IntegralWall: case T::IntegralWallRule: case T::IntegralWallHome: return &M::coin_wall;
    case T::BonusPool: case T::BonusPoolRecord: case T::BonusPoolRule: return &M::bonus_pool;
    case T::NewcomerWelfare: case T::NewcomerWelfareTask: return &M::newcomer_task;
    case T::ChristmasTask: case T::ChristmasReward: return &M::christmas;
    case T::DailyBonus: case T::DailyBonusRecord: return &M::daily_bonus;
    case T::OldInvited: case T::OldInvitedRule: return &M::old_invited;
    case T::NewLuckyWheel: return &M::new_lucky_wheel;
    case T::PopUpAd: return &M::pop_up_ad;
    case T::Announce: return &M::announce;
    case T::CurrencyMall: return &M::custom_withdraw;
    case T::GuessColor: return &M::guess_color;
    // The credit-card icon tests this same Balance field, so changing the switch affects both
    // features.
    case T::Operational: return &M::Balance;
    // A type without a switch, such as Question or WeMedia, makes SceneEntrance answer false.
    default: return nullptr;
  }
}

// The same three types share the coin_wall switch; a new offer-wall page has to be added in both
// places to get the ad id check too.
bool IsOfferWall(ExtendsSceneType t) {
  return t == ExtendsSceneType::IntegralWall || t == ExtendsSceneType::IntegralWallRule ||
         t == ExtendsSceneType::IntegralWallHome;
}

}  // namespace

const char* ExtendsSceneTypeName(ExtendsSceneType type) {
  const int v = static_cast<int>(type);
  // An out-of-range value gives an empty string rather than null, because callers build
  // std::string from the result.
  return v >= 0 && v < kExtendsSceneTypeCount ? kNames[v] : "";
}

// The match is exact and case-sensitive: "PointsMall" is found, "pointsmall" gives nullopt. "None"
// is a valid name, so a caller that must tell it from an unknown one has to look at the optional
// itself.
std::optional<ExtendsSceneType> ParseExtendsSceneType(const std::string& name) {
  for (int i = 0; i < kExtendsSceneTypeCount; ++i)
    if (name == kNames[i]) return static_cast<ExtendsSceneType>(i);
  return std::nullopt;
}

QXSDK::ExtendsViewKey ViewKey(ExtendsSceneType type) {
  // The key carries both forms of the type, for example 14 with "PointsMall".
  return {static_cast<int>(type), ExtendsSceneTypeName(type)};
}

// Answers false unless every condition holds: a login, a real type, an ad id for the offer wall,
// and a switch equal to 1. It reads the current login at each call and stores nothing, so icons
// must ask again after a change.
bool QXSDKExtends::SceneEntrance(ExtendsSceneType type) {
  const auto& login = core::FrameConst::loginInfo;
  if (!login) return false;
  const int v = static_cast<int>(type);
  // Starting at 1 rules out None, the default type of an entrance icon.
  if (v < 1 || v >= kExtendsSceneTypeCount) return false;
  if (IsOfferWall(type)) {
    const auto adId = core::PlatformUtil::GetInstance().GetAdId();
    // A missing id and an empty one count alike, so the offer wall stays hidden even with its
    // switch on.
    if (!adId || adId->empty()) return false;
  }
  const Switch s = SwitchOf(type);
  // The member pointer is tested first, as applying a null one is undefined. Only 1 means on; 0, 2
  // or a negative value all mean off.
  return s && login->configDto.gameScenesMap.*s == 1;
}

// No count of calls is kept here, so overlapping requests have to agree among themselves on when
// to hide the view.
void QXSDKExtends::ShowLoading() { core::SDKUIManager::Instance().ShowView(core::SceneType::Loading, nullptr); }
void QXSDKExtends::HideLoading() { core::SDKUIManager::Instance().HideView(core::SceneType::Loading); }

void QXSDKExtends::Install() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call that comes back here from one of the installers returns
  // at once instead of registering everything twice.
  done = true;
  RegisterViewComponent<QXExtendsView>("QXExtendsView");
  RegisterViewComponent<core::QXGuideView>("QXGuideView");
  RegisterViewComponent<core::QXGuideView_ButtonClick>("QXGuideView_ButtonClick");
  // This class has a ReadFields method, so the helper also passes it the template's fields.
  RegisterViewComponent<QXCreditCardEntrance>("QXCreditCardEntrance");
  engine::Template::RegisterComponent("QXEntrance", [](engine::GameObject& o, const nlohmann::json& f) -> engine::Component* {
    auto* e = o.AddComponent<core::QXEntrance>();
    auto it = f.find("sceneType");
    // This name belongs to the core SceneType, not to ExtendsSceneType, so it has its own parser.
    // An unknown name gives None; a missing field keeps the component's default.
    if (it != f.end() && it->is_string()) e->sceneType = core::ParseSceneType(*it).value_or(core::SceneType::None);
    return e;
  });
  engine::Template::RegisterComponent("QXViewAni", [](engine::GameObject& o, const nlohmann::json& f) -> engine::Component* {
    auto* ani = o.AddComponent<QXViewAni>();
    auto it = f.find("viewType");
    // Without the field the animation keeps its default type.
    if (it == f.end()) return ani;
    std::string name = it->is_string() ? it->get<std::string>() : "";
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Accepts the name in any letter case or the integer 1: "Scale_OutBack" is lowercased and
    // matches. Other values keep the default and raise no error.
    if (name == "scale_outback" || (it->is_number_integer() && *it == 1)) ani->viewType = ViewAniType::Scale_Outback;
    return ani;
  });
  engine::Template::RegisterComponent(
      "QXExtendsEntrance", [](engine::GameObject& o, const nlohmann::json& f) -> engine::Component* {
        auto* e = o.AddComponent<QXExtendsEntrance>();
        auto it = f.find("sceneType");
        // An unknown name becomes None, which SceneEntrance refuses, so a misspelt template yields
        // a hidden icon.
        if (it != f.end() && it->is_string()) e->type = ParseExtendsSceneType(*it).value_or(ExtendsSceneType::None);
        return e;
      });
  InstallNewWheelViews();
  InstallGuessColorViews();
  QXNewcomerWelfareTaskModel::InstallDataHook();
  QXNewcomerWelfareEntrance::Install();
  QXNewcomerWelfareView::Install();
  QXNewcomerWelfareTaskView::Install();
  QXBonusPoolRecordView::Install();
  QXBonusPoolView::Install();
  QXBonusPoolEntrance::Install();
  QXDailyBonusView::Install();
  QXDailyBonusEntrance::Install();
  QXBonusPoolModel::InstallPlayerSeam();
  QXQuestionView::Install();
  QXAnswerView::Install();
  QXOperationalView::Install();
  QXAnnounceView::Install();
  QXWeMediaAdView::Install();
  QXPopUpAdView::Install();
  QXChristmasTaskView::Install();
  QXChristmasBoxView::Install();
  // This entrance takes no template fields, so the JSON argument is ignored.
  engine::Template::RegisterComponent("QXChristmasTaskEntrance", [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<QXChristmasTaskEntrance>();
  });
  RegisterViewComponent<QXNoticeTips>("QXNoticeTips");
  QXFriendRebateRecordView::Install();
  QXFriendRebateView::Install();
  QXOldInvitedView::Install();
  QXRuleTextView::Install();
  QXLuckyDrawPhoneView::Install();
  QXBannerItem::Install();
  QXPointsMallView::Install();
  QXCurrencyMallView::Install();
  QXCurrencyMallRecordView::Install();
  QXNoviceTaskView::Install();
  core::QXNoviceTaskRewardView::Install();
  QXPointsMallRecordView::Install();
  QXPointsMallRuleView::Install();
  QXConfirmInformationView::Install();
  QXInviteTaskView::Install();
  QXDailyTaskView::Install();
  QXIntegralWallView::Install();
  // The invite operation shares the registry's settings with the text of the language in force.
  core::PlatformUtil::shareConfig = [] {
    // Looked up at each call rather than captured once, so a configuration that becomes available
    // later is still used. Until then the caller gets a default-constructed InviteShareConfig.
    const SDKExtendsResConfig* config = SDKExtendsResConfig::Instance();
    return config ? config->InviteShare() : core::InviteShareConfig{};
  };
  core::PlatformUtil::currentCountry = [] {
    const char* name = ECountryCodeName(LanguagesTool::Ins().GetCountryCode());
    // A null name becomes an empty string, because constructing std::string from a null pointer is
    // undefined. The country code is read at each call, so a change is picked up.
    return std::string(name ? name : "");
  };
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
