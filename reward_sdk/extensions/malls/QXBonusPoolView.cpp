/*
 * Shows two days of bonus from one rebate record and lets the player cash out the older one. Awake
 * copies the record from the pool model, fills the texts and binds the buttons; the handlers then
 * work on that copy, not on the model. A completed cash-out marks the copy as taken, clears the
 * withdrawable amounts and passes the updated record to the player info and the model's sync
 * listeners.
 */
#include "reward_sdk/extensions/malls/QXBonusPoolView.h"

#include <cctype>
#include <memory>

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXBonusPoolModel.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRecordModel.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRuleModel.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRuleView.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using core::DoubleExtensions;

namespace {

std::string Symbol() { return core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.symbol : ""; }

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

}  // namespace

void QXBonusPoolView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXBonusPoolView>("QXBonusPoolView");
  QXBonusPoolRuleView::Install();
}

void QXBonusPoolView::Awake() {
  QXExtendsView::Awake();
  closeBtn = core::TemplateRef<engine::Button>(*this, "closeBtn");
  helpBtn = core::TemplateRef<engine::Button>(*this, "helpBtn");
  withdrawBtn = core::TemplateRef<engine::Button>(*this, "withdrawBtn");
  tipBtn = core::TemplateRef<engine::Button>(*this, "tipBtn");
  recordBtn = core::TemplateRef<engine::Button>(*this, "recordBtn");
  todayCoin = core::TemplateRef<engine::Text>(*this, "todayCoin");
  todayAmount = core::TemplateRef<engine::Text>(*this, "todayAmount");
  tomorrowCoin = core::TemplateRef<engine::Text>(*this, "tomorrowCoin");
  tomorrowAmount = core::TemplateRef<engine::Text>(*this, "tomorrowAmount");
  engine::Ref<QXBonusPoolView> self(this);
  // Template buttons may be missing, so bind skips a null one. Each listener looks the view up
  // again through its Ref before calling the handler.
  auto bind = [&self](engine::Button* b, void (QXBonusPoolView::*handler)()) {
    if (b)
      b->onClick.AddListener([self, handler] {
        if (auto* v = self.get()) (v->*handler)();
      });
  };
  bind(closeBtn.get(), &QXBonusPoolView::OnCloseClick);
  bind(withdrawBtn.get(), &QXBonusPoolView::OnWithdrawClick);
  bind(helpBtn.get(), &QXBonusPoolView::OnHelpClick);
  bind(recordBtn.get(), &QXBonusPoolView::OnRecordClick);
  bind(tipBtn.get(), &QXBonusPoolView::OnTipsClick);

  // With no record in the model the default-constructed member stays in use.
  if (const auto* info = QXBonusPoolModel::Instance().CommonData<QXAdRebateCoinInfo>()) _adRebateCoinInfo = *info;
  const QXAdRebateCoinInfo& info = _adRebateCoinInfo;
  // Today's bonus can be withdrawn tomorrow, so it fills the tomorrow texts; yesterday's fills the
  // today texts below.
  SetText(tomorrowCoin.get(), DoubleExtensions::ToCurrencyString(info.todayBonus, true));
  SetText(tomorrowAmount.get(), Symbol() + DoubleExtensions::ToCurrencyString(info.CashOf(info.todayBonus), true));
  isCanWithdraw = info.Withdrawable();
  // A nonzero take means yesterday's bonus was already cashed out, so zeros are shown instead of
  // the amount.
  if (info.take != 0) {
    ShowTaken();
  } else {
    SetText(todayCoin.get(), DoubleExtensions::ToCurrencyString(info.yesterdayBonus, true));
    SetText(todayAmount.get(), Symbol() + DoubleExtensions::ToCurrencyString(info.CashOf(info.yesterdayBonus), true));
  }
  if (auto* b = withdrawBtn.get()) b->gameObject()->SetActive(isCanWithdraw);
}

void QXBonusPoolView::ShowTaken() {
  SetText(todayCoin.get(), "0");
  SetText(todayAmount.get(), "0");
}

void QXBonusPoolView::OnCloseClick() {
  if (isLockView) return;
  Destroy();
  SDKExtendsReport::Report("page_quit_click");
}

void QXBonusPoolView::OnRecordClick() {
  std::string currency = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.currency : "";
  // Upper-casing makes the USD test below ignore case, so "usd" also opens the card page. The
  // unsigned char cast is needed because toupper is undefined for most negative values.
  for (char& c : currency) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (currency == "USD") {
    core::QXCreditCardView::ShowView();
    return;
  }
  QXBonusPoolRecordModel::Instance().Show(nullptr);
}

void QXBonusPoolView::OnTipsClick() {
  const LanguagesTool& lang = LanguagesTool::Ins();
  // After a cash-out the toast has fixed text; before it, the symbol and minimum amount are
  // formatted in.
  if (_adRebateCoinInfo.take != 0) {
    core::QXToastView::Show(lang.GetTextByKey("BonusPoolToast2"), false, 2);
    return;
  }
  core::QXToastView::Show(StringUtils::Format(lang.GetTextByKey("BonusPoolToast1"), {Symbol(), _adRebateCoinInfo.minAmount}),
                          false, 2);
}

void QXBonusPoolView::OnHelpClick() { QXBonusPoolRuleModel::Instance().Show(_adRebateCoinInfo.minAmount, nullptr); }

void QXBonusPoolView::OnWithdrawClick() {
  SDKExtendsReport::Report("bonus_pool_withdraw_click",
                           SDKExtendsReport::Values{{"isCanWithdraw", isCanWithdraw ? "1" : "0"}});
  // The click is reported even when nothing can be withdrawn; only the request depends on the
  // flag.
  if (!isCanWithdraw) return;
  auto request = std::make_shared<core::QXWithdrawInfo>();
  // The request carries cash, converted by CashOf, not the bonus coins.
  request->amount = _adRebateCoinInfo.CashOf(_adRebateCoinInfo.yesterdayBonus);
  request->type = core::QXWithdrawType::bonus_pool;
  request->id = 1;
  request->withdrawType = "";
  request->payIcon = "";
  engine::Ref<QXBonusPoolView> self(this);
  // The record is captured by value and the lambda is mutable, so the callback can mark its own
  // copy when the view no longer exists.
  core::QXWithdrawView::ShowView(request, [self, info = _adRebateCoinInfo]() mutable {
    // The cash-out counts even when the page was closed meanwhile.
    QXBonusPoolView* v = self.get();
    // A live page hands over its current record and hides the button, so the same bonus can't be
    // requested again from it.
    if (v) {
      v->isCanWithdraw = false;
      v->_adRebateCoinInfo.take = 1;
      info = v->_adRebateCoinInfo;
      v->ShowTaken();
      if (auto* b = v->withdrawBtn.get()) b->gameObject()->SetActive(false);
    }
    // Needed for the closed-page case: RecordOf and the sync listeners must get a record already
    // marked as taken.
    info.take = 1;
    core::PlayerInfo::PlayerWithdrawInfo = QXBonusPoolModel::RecordOf(info);
    core::PlayerInfo::UpdateScore(info.coin);
    QXBonusPoolModel::infoSyncListener.Invoke(info);
  });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
