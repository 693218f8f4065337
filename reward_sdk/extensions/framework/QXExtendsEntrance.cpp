/*
 * Shows entrance icons by their feature switch and opens the feature on a tap. A static table maps
 * each supported type to its report events and its model's opener, and both FlushUI and OpenView
 * work from it. Icons join a shared list in Awake and leave it in OnDestroy, which lets FlushAll
 * refresh them together. Two types add a badge: the offer wall through its tips object, the points
 * mall through a withdrawal query whose outcome is kept in the key-value store.
 */
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/extensions/malls/QXBonusPoolModel.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallTips.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"
#include "reward_sdk/extensions/malls/QXNewWheelModel.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/extensions/tasks/QXGuessColorModel.h"
#include "reward_sdk/extensions/tasks/DailyTaskModel.h"
#include "reward_sdk/extensions/tasks/InviteTaskModel.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedModel.h"
#include "reward_sdk/extensions/tasks/QXOperationalModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using T = ExtendsSceneType;

namespace {

// Built on first use, so it does not depend on the order in which static objects of other sources
// are initialised.
std::vector<engine::Ref<QXExtendsEntrance>>& Alive() {
  static std::vector<engine::Ref<QXExtendsEntrance>> list;
  return list;
}

// Makes the opener of a table row. The model's instance is fetched when the opener runs, so
// building the table touches no model.
template <class Model>
std::function<void()> Opens() {
  return [] { Model::Instance().Show(ViewListener{}); };
}

// Rows are found by type, so their order is free. A null event name means that nothing is reported
// for that show or click, and a type without a row opens nothing.
const std::vector<QXExtendsEntrance::Row>& Table() {
  static const std::vector<QXExtendsEntrance::Row> rows = {
      {T::InviteTask, "invite_entrance_show", "invite_entrance_click", false, Opens<InviteTaskModel>()},
      {T::DailyTask, "daily_task_entrance_show", "daily_task_entrance_click", false, Opens<DailyTaskModel>()},
      {T::LuckyDrawPhone, "lucky_draw_entrance_show", "lucky_draw_entrance_click", true,
       Opens<QXLuckyDrawPhoneModel>()},
      {T::FriendRebate, "friend_rebate_entrance_show", "friend_rebate_entrance_click", false,
       Opens<QXFriendRebateModel>()},
      {T::PointsMall, "Points_Mall_entrance_show", "Points_Mall_entrance_click", false, Opens<QXPointsMallModel>()},
      {T::IntegralWall, "Integral_Wall_entrance_show", "Integral_Wall_entrance_click", false,
       Opens<QXIntegralWallModel>()},
      {T::BonusPool, "bonus_pool_entrance_show", "bonus_pool_entrance_click", false, Opens<QXBonusPoolModel>()},
      {T::NewcomerWelfareTask, nullptr, nullptr, false, Opens<QXNewcomerWelfareTaskModel>()},
      {T::OldInvited, "OldInvited_entrance_show", "OldInvited_entrance_click", false, Opens<QXOldInvitedModel>()},
      {T::NewLuckyWheel, "NewWheel_entrance_show", "NewWheel_entrance_click", false, Opens<QXNewWheelModel>()},
      {T::CurrencyMall, "Current_Mall_entrance_show", "Current_Mall_entrance_click", false,
       Opens<QXCurrencyMallModel>()},
      {T::GuessColor, "Guess_Color_entrance_show", "Guess_Color_entrance_click", false, Opens<QXGuessColorModel>()},
      {T::Operational, nullptr, nullptr, false, Opens<QXOperationalModel>()},
  };
  return rows;
}

}  // namespace

// The table is never changed once built, so the returned pointer stays valid; nullptr means that
// the type has no row.
const QXExtendsEntrance::Row* QXExtendsEntrance::RowOf(ExtendsSceneType type) {
  for (const Row& row : Table())
    if (row.type == type) return &row;
  return nullptr;
}

engine::GameObject* QXExtendsEntrance::button() const {
  // Without a child there is no button, and Awake then binds no click.
  return gameObject()->childCount() > 0 ? gameObject()->child(0) : nullptr;
}

void QXExtendsEntrance::Awake() {
  if (engine::GameObject* b = button()) {
    auto* click = b->GetOrAddComponent<engine::Button>();
    engine::Ref<QXExtendsEntrance> self(this);
    click->onClick.AddListener([self] {
      if (QXExtendsEntrance* icon = self.get()) icon->Click();
    });
  }
  // The icon joins the list before FlushUI may deactivate it, so a hidden icon can be shown again
  // by FlushAll.
  Alive().emplace_back(this);
  FlushUI();
}

void QXExtendsEntrance::OnDestroy() {
  auto& list = Alive();
  // References whose icon is already gone are dropped in the same pass.
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.get() == this; }),
             list.end());
}

void QXExtendsEntrance::FlushUI() {
  const bool on = QXSDKExtends::SceneEntrance(type);
  gameObject()->SetActive(on);
  // A hidden icon stops here: it reports no show event and leaves its badges alone.
  if (!on) return;
  if (type == T::IntegralWall) {
    // Created at the first shown refresh and then reused; Click takes its presence as the sign
    // that there are tips to acknowledge.
    if (!wallTips_) wallTips_ = std::make_shared<QXIntegralWallTips>();
    wallTips_->Refresh(*gameObject());
  }
  const Row* row = RowOf(type);
  if (type == T::PointsMall) ShowPointsMallTips();
  if (row && row->showEvent) SDKExtendsReport::Report(row->showEvent);
}

void QXExtendsEntrance::Click() {
  OpenView(type);
  if (wallTips_) wallTips_->Acknowledge(*gameObject());
  if (type == T::PointsMall) HidePointsMallTips();
}

void QXExtendsEntrance::ShowPointsMallTips() {
  // Once the key is 1 no request is sent; until then each shown refresh of a points-mall icon asks
  // again.
  if (engine::KeyValueStore::GetInt(kNewUserRewardGuideKey, 0) == 1) return;
  engine::Ref<QXExtendsEntrance> self(this);
  QXSDK::QXWithdrawUtils::GetWithdrawRecord(
      QXSDK::QXWithdrawType::new_user_envelope,
      [self](const QXSDK::QXInvitationAdWithdrawRecord& record) {
        // Only the first bean counts. With an empty list or a status other than 2 the key stays
        // unset, so a later refresh can try again.
        if (!record.beanList || record.beanList->empty() || record.beanList->front().transferStatus != 2) return;
        // The key is stored whether or not the icon is still alive; only the badge needs the icon.
        engine::KeyValueStore::SetInt(kNewUserRewardGuideKey, 1);
        if (QXExtendsEntrance* e = self.get()) QXIntegralWallTips::SetBadge(*e->gameObject(), true);
      },
      nullptr);
}

// The badge stays off after this, because the key stored when it was lit ends later checks early.
void QXExtendsEntrance::HidePointsMallTips() { QXIntegralWallTips::SetBadge(*gameObject(), false); }

void QXExtendsEntrance::FlushAll() {
  // Works on a copy, so an icon that joins or leaves the list during a refresh cannot invalidate
  // the loop; one destroyed meanwhile yields null and is skipped.
  std::vector<engine::Ref<QXExtendsEntrance>> list = Alive();
  for (const auto& e : list)
    if (QXExtendsEntrance* icon = e.get()) icon->FlushUI();
}

// Needs no icon, so other code can open a feature by type. InviteTask reports its click and then
// opens, while LuckyDrawPhone opens first and then reports.
void QXExtendsEntrance::OpenView(ExtendsSceneType type) {
  const Row* row = RowOf(type);
  if (!row) return;
  if (type == T::NewcomerWelfareTask) engine::log::Error("NewcomerWelfareTask");
  if (row->clickEvent && !row->reportAfterOpen) SDKExtendsReport::Report(row->clickEvent);
  // An empty opener is only logged, since calling an empty std::function throws.
  if (row->open)
    row->open();
  else
    engine::log::Warning(std::string("QXExtendsEntrance: no page opens for ") + ExtendsSceneTypeName(type));
  if (row->clickEvent && row->reportAfterOpen) SDKExtendsReport::Report(row->clickEvent);
}

// Runs the whole layer's registration, not just the entrances; once that has been done, another
// call has no effect.
void InstallExtendsEntrances() { QXSDKExtends::Install(); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
