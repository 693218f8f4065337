/*
 * Ties the shared mall page to the currency model: page record, novice items, sign-in and the
 * balance in the head. A claim passes three hooks: BeforeClaim settles a balance left unsettled,
 * ClaimStarted marks it unsettled, and AfterClaim pays the claim out of it.
 */
#include "reward_sdk/extensions/malls/QXCurrencyMallView.h"

#include "frame/language/LanguagesTool.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/models/CustomCoinModel.h"
#include "reward_sdk/core/player/GameCoinSync.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallRecordModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXCurrencyMallView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  BaseMallTaskGroupItem::InstallTemplates();
  PointsMallTaskInfoItem::InstallTemplates();
  RegisterViewComponent<QXCurrencyMallView>("QXCurrencyMallView");
}

QXWithdrawPage* QXCurrencyMallView::Page() const { return QXCurrencyMallModel::Instance().Page(); }

void QXCurrencyMallView::KeepNoviceItems(std::vector<WithdrawItems> items) {
  QXCurrencyMallModel::Instance().newUserWithdrawItems = std::move(items);
}

// With 500 coins and a show rate of 2 the head shows 1000.
double QXCurrencyMallView::HeadCoins() const {
  return QXCurrencyMallModel::GameCoin() * QXCurrencyMallModel::GameCoinShowRate();
}

const QXMallView::TaskEvents& QXCurrencyMallView::Events() const {
  static const TaskEvents events{"Current_Mall_clockin_click", "Current_Mall_invite_click", "Current_Mall_GO_click",
                                 "Points_Mall_GO_click", "Current_Mall_other_click"};
  return events;
}

void QXCurrencyMallView::SendSign(std::function<void(int, bool)> success) {
  QXCurrencyMallModel::Instance().Sign(std::move(success));
}

void QXCurrencyMallView::BeforeClaim(std::function<void()> go) {
  if (!core::GameCoinSync::Unsettled()) return go();
  // The settle reply can arrive after the page is destroyed, so the callback holds a Ref and
  // checks it before use.
  engine::Ref<QXCurrencyMallView> self(this);
  QXSDKExtends::ShowLoading();
  core::CustomCoinModel::SettleGameCoin([self, go](bool settled) {
    // Hidden before the page check, because the overlay has to go even when the page is gone.
    QXSDKExtends::HideLoading();
    QXCurrencyMallView* v = self.get();
    if (!v) return;
    // A failed settle ends here without calling go, so no claim starts from an unsettled balance.
    if (!settled) return v->ShowToast(LanguagesTool::Ins().GetTextByKey("NetworkError"));
    // Coins divided by GameCoinRate give the page's cash: 500 coins at a rate of 100 become 5.
    // This comes before go, so the claim starts with the settled figure in the page record.
    if (QXWithdrawPage* page = v->Page())
      QXCurrencyMallModel::ApplyLocalBalance(*page, QXCurrencyMallModel::GameCoin() / QXCurrencyMallModel::GameCoinRate());
    v->RefreshHead();
    go();
  });
}

// Marked when the claim starts, not when it fails: a lost reply runs no code that could set the
// mark afterwards.
void QXCurrencyMallView::ClaimStarted() { core::GameCoinSync::Unsettle(); }

void QXCurrencyMallView::AfterClaim(const WithdrawItems& item) {
  const QXWithdrawPage* page = Page();
  QXCurrencyMallModel::PayClaim(item.amount, page ? page->exchange : 0);
}

void QXCurrencyMallView::CatatanBtnClick() {
  SDKExtendsReport::Report("Current_Mall_record_click");
  QXCurrencyMallRecordModel::Instance().Show(QXSDK::QXWithdrawType::custom_withdraw);
}

engine::GameObject* QXCurrencyMallView::GroupItem(size_t index) const {
  if (index >= GroupItemList.size()) return nullptr;
  BaseMallTaskGroupItem* tile = GroupItemList[index].get();
  return tile ? tile->gameObject() : nullptr;
}

engine::GameObject* QXCurrencyMallView::TaskInfo() const { return Obj("taskInfo"); }

void QXCurrencyMallView::LayoutTaskPanel() { StartRoutine(De()); }

engine::Routine QXCurrencyMallView::De() {
  co_await engine::NextFrame{};
  // Looked up after the wait, so the routine works on what the page holds in this frame.
  engine::GameObject* panel = Obj("taskInfo");
  engine::GameObject* rows = Obj("taskGroupContent");
  if (!panel || !rows) co_return;
  auto* group = rows->GetComponent<engine::VerticalLayoutGroup>();
  // Zero scale hides the panel while its height and positions change, yet keeps its objects active
  // for the layout work.
  panel->transform().SetLocalScale({0, 0, 0});
  ApplyTaskPanelHeight(TaskRowsHeight());
  rows->transform().SetLocalPosition({0, 0, 0});
  engine::GameObject* holder = rows->parent();
  if (holder) holder->transform().SetLocalPosition({0, 0, 0});
  panel->transform().SetLocalScale({1, 1, 1});
  // Rebuilt from the inside out, rows, holder, then Content, so that each outer layout measures
  // children that already have their size.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rows);
  if (holder) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*holder);
  if (engine::GameObject* content = Obj("Content")) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  if (group) group->SetEnabled(false);
  co_await engine::NextFrame{};
  if (group) group->SetEnabled(true);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
