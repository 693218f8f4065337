/*
 * Drives the daily bonus page from one configuration record. Awake resolves the template
 * references, wires the buttons, copies the record out of QXDailyBonusModel and draws it through
 * FlushUI, which chooses between the envelope block and the bonus blocks. A claim starts in
 * Withdraw or OnWithdrawClick and finishes in a callback that may run after the page is gone, so
 * the callbacks hold a Ref and a copy of the record. AfterClaim then updates the record, redraws a
 * page that still exists and notifies infoSyncListener. CloseView picks its report by the block
 * that was on screen.
 */
#include "reward_sdk/extensions/tasks/QXDailyBonusView.h"

#include <cctype>
#include <string>

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/framework/SDKExtendsAFReport.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRecordModel.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusModel.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusRules.h"
#include "reward_sdk/extensions/tasks/QXGuideView_DailyBonus.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;
using core::DoubleExtensions;

namespace {

// Without loginInfo the symbol is empty and amounts appear as bare numbers.
std::string Symbol() { return core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.symbol : ""; }
std::string Amount(double x) { return DoubleExtensions::ToCurrencyString(x, true); }

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetActive(engine::Button* b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
bool ActiveSelf(engine::GameObject* o) { return o && o->activeSelf(); }

void PlayVideo(const char* placement) {
  core::AdModel::Play(placement, core::AdType::reward, core::BannerType::size_smart);
}

// A cash-out of the page: option 1, no channel or icon of its own.
std::shared_ptr<core::QXWithdrawInfo> CashOut(double amount, core::QXWithdrawType type) {
  return std::make_shared<core::QXWithdrawInfo>(core::QXWithdrawInfo{amount, type, 1, "", ""});
}

// The configuration after a claim: kept on the page when it is still open, and told to the icon either way.
template <class Change>
void AfterClaim(engine::Ref<QXDailyBonusView> page, QXDailyBonusConfigModel config, Change change) {
  // The open page's record wins over the captured copy, because another claim may have changed it
  // since the callback was created. Using the copy there would undo that change.
  if (QXDailyBonusView* v = page.get()) config = v->configModel;
  change(config);
  if (QXDailyBonusView* v = page.get()) {
    // Stored as well as drawn, because the click handlers and CloseView decide from configModel.
    // Without this, a bonus already taken could be started again.
    v->configModel = config;
    v->FlushUI(v->configModel);
  }
  QXDailyBonusModel::infoSyncListener.Invoke(config);
}

}  // namespace

void QXDailyBonusView::Install() {
  // Repeated calls register the view and its guide once.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXDailyBonusView>("QXDailyBonusView");
  QXGuideView_DailyBonus::Install();
}

void QXDailyBonusView::Awake() {
  QXExtendsView::Awake();
  using core::TemplateObject;
  using core::TemplateRef;
  bonusObj = TemplateObject(*this, "bonusObj");
  noThanksBtn = TemplateRef<engine::Button>(*this, "noThanksBtn");
  recordBtn = TemplateRef<engine::Button>(*this, "recordBtn");
  withdrawBtn = TemplateRef<engine::Button>(*this, "withdrawBtn");
  totalBonus = TemplateRef<engine::Text>(*this, "totalBonus");
  rankText = TemplateRef<engine::Text>(*this, "rankText");
  todayBonusText = TemplateRef<engine::Text>(*this, "todayBonusText");
  for (int k = 0; k < 3; ++k)
    otherRankText[k] = TemplateRef<engine::Text>(*this, ("otherRankText" + std::to_string(k)).c_str());
  bonusRewardObj = TemplateObject(*this, "bonusRewardObj");
  bonusAmountText = TemplateRef<engine::Text>(*this, "bonusAmountText");
  bonusCloseBtn = TemplateRef<engine::Button>(*this, "bonusCloseBtn");
  bonusWithdrawBtn = TemplateRef<engine::Button>(*this, "bonusWithdrawBtn");
  noviceObj = TemplateObject(*this, "noviceObj");
  amountText = TemplateRef<engine::Text>(*this, "amountText");
  light = TemplateObject(*this, "light");
  noNoviceThanksBtn = TemplateRef<engine::Button>(*this, "noNoviceThanksBtn");
  noviceWithdrawBtn = TemplateRef<engine::Button>(*this, "noviceWithdrawBtn");

  // Listeners copy this Ref instead of a raw pointer, so a click that arrives after the page is
  // gone does nothing. The bind helper itself may capture self by reference because it is used
  // only within Awake.
  engine::Ref<QXDailyBonusView> self(this);
  auto bind = [&self](engine::Button* b, void (*handler)(QXDailyBonusView&)) {
    if (b)
      b->onClick.AddListener([self, handler] {
        if (auto* v = self.get()) handler(*v);
      });
  };
  bind(noThanksBtn.get(), [](QXDailyBonusView& v) { v.CloseView(true); });
  bind(recordBtn.get(), [](QXDailyBonusView& v) { v.OnRecordClick(); });
  bind(withdrawBtn.get(), [](QXDailyBonusView& v) { v.OnWithdrawClick(); });
  bind(noNoviceThanksBtn.get(), [](QXDailyBonusView& v) { v.CloseView(true); });
  bind(noviceWithdrawBtn.get(), [](QXDailyBonusView& v) { v.OnNoviceWithdrawClick(); });
  bind(bonusCloseBtn.get(), [](QXDailyBonusView& v) { v.CloseView(true); });
  bind(bonusWithdrawBtn.get(), [](QXDailyBonusView& v) { v.OnWithdrawClick(); });

  // This must come before the three calls below: FlushUI is passed configModel, and NoviceStart
  // and BonusRewardStart read it directly. With no data in the model the default record is drawn.
  if (const auto* info = QXDailyBonusModel::Instance().CommonData<QXDailyBonusConfigModel>()) configModel = *info;
  FlushUI(configModel);
  NoviceStart();
  BonusRewardStart();
  SDKExtendsReport::Report("Dailybonus_pageshow");
}

// Refreshes the texts, then settles on one of three layouts: the envelope block alone, the bonus
// block with its cash-out button once the envelope has been shown, or, on a page that never showed
// the envelope, either the reward block or the plain bonus block. It runs at opening and again
// after each claim.
void QXDailyBonusView::FlushUI(const QXDailyBonusConfigModel& config) {
  const std::string s = Symbol();
  const LanguagesTool& lang = LanguagesTool::Ins();
  SetText(totalBonus.get(), s + Amount(config.dailyBonusTotalAmount));
  // A claim leaves dailyBonusAmount unchanged in the record, so the taken flag is what turns
  // today's figure into 0.
  const std::string today = s + (config.isTakeBonus == 1 ? "0" : Amount(config.dailyBonusAmount));
  SetText(rankText.get(),
          StringUtils::Format(lang.GetTextByKey("Defeated players"),
                              {"<color=\"#F10D1D\">" + QXDailyBonusRules::RankPercent(config.myRank) + "%</color>"}));
  SetText(todayBonusText.get(), lang.GetTextByKey("Withdrawal Today") + ": <color=\"#3BB64C\">" + today + "</color>");
  const std::vector<std::string> top = QXDailyBonusRules::TopThree(config.rankList, s);
  // TopThree returns three entries whatever the row count, so the index stays in range and unused
  // lines are blanked.
  for (int k = 0; k < 3; ++k) SetText(otherRankText[k].get(), top[static_cast<size_t>(k)]);

  // Both conditions are needed: the NoviceTask entrance must be on and the envelope not yet taken.
  // Once Withdraw's callback sets isTakeEnvelope to 1, the next redraw falls through to the bonus
  // blocks.
  const bool showEnvelope = QXSDKExtends::SceneEntrance(ExtendsSceneType::NoviceTask) && config.isTakeEnvelope == 0;
  SetActive(noviceObj.get(), showEnvelope);
  if (showEnvelope) {
    SetActive(bonusRewardObj.get(), false);
    SetActive(bonusObj.get(), false);
    // Nothing in this class clears the flag, so redraws after the envelope claim use the first
    // bonus layout below instead of the reward block.
    isNoviceShow = true;
    PointAt(noviceWithdrawBtn.get());
    // Leaving here keeps the bonus guide from opening while the envelope is on screen.
    return;
  }
  auto* canvas = GetComponent<engine::Canvas>();
  // The guide is given the order just above this page: a canvas at 20 gives 21, and a page without
  // a canvas gives 1.
  QXGuideView_DailyBonus::ShowView((canvas ? canvas->sortingOrder() : 0) + 1);
  const bool canWithdraw = QXDailyBonusRules::CanWithdraw(config);
  engine::Button* target = nullptr;
  // After the envelope, the cash-out button and today's amount are shown even when the bonus
  // cannot be withdrawn; OnWithdrawClick answers such a click with a toast.
  if (isNoviceShow) {
    SetActive(bonusRewardObj.get(), false);
    SetActive(bonusObj.get(), true);
    SetActive(withdrawBtn.get(), true);
    if (auto* t = todayBonusText.get()) t->gameObject()->SetActive(true);
    target = withdrawBtn.get();
  } else {
    // Exactly one of the two blocks is active. The reward block has its own cash-out button, so
    // the one in the bonus block is hidden along with today's amount.
    SetActive(bonusRewardObj.get(), canWithdraw);
    SetActive(bonusObj.get(), !canWithdraw);
    SetActive(withdrawBtn.get(), false);
    if (auto* t = todayBonusText.get()) t->gameObject()->SetActive(false);
    target = bonusWithdrawBtn.get();
  }
  // The hand appears only when the cash-out would go through. With an amount of 0.3 and a minimum
  // of 0.5 it is closed, including one left from an earlier draw.
  if (canWithdraw) PointAt(target);
  else CloseHand();
}

void QXDailyBonusView::PointAt(engine::Button* button) {
  // hand_ remembers a single hand, so the previous one has to be closed before the reference is
  // overwritten.
  CloseHand();
  hand_ = core::QXGuideView_ButtonClick::ShowView(button, false);
}

void QXDailyBonusView::CloseHand() {
  if (auto* h = hand_.get()) h->CloseView();
  hand_ = nullptr;
}

// Fills the envelope amount once, at opening; FlushUI does not touch it. Reward type 2 is paid in
// coins, so the amount is multiplied by the pool rate and carries no currency symbol: 0.5 at a
// rate of 1000 is shown from 500. Without PlayerWithdrawInfo the unconverted amount is used.
void QXDailyBonusView::NoviceStart() {
  const QXDailyBonusConfigModel& c = configModel;
  if (c.envelopeRewardType == 2) {
    const auto& pool = core::PlayerInfo::PlayerWithdrawInfo;
    SetText(amountText.get(), Amount(pool ? c.newUserEnvelopeAmount * pool->rate : c.newUserEnvelopeAmount));
  } else {
    SetText(amountText.get(), Symbol() + Amount(c.newUserEnvelopeAmount));
  }
  // Linear easing keeps the turn at an even speed, and -1 repeats the two-second loop without end.
  if (engine::GameObject* l = light.get())
    tw::DOLocalRotate(l->transform(), {0, 0, 180}, 2, tw::RotateMode::FastBeyond360)
        .SetEase(tw::Ease::Linear)
        .SetLoops(-1, tw::LoopType::Restart);
  SDKExtendsReport::Report("novice_task_page_show");
}

void QXDailyBonusView::BonusRewardStart() { SetText(bonusAmountText.get(), Symbol() + Amount(configModel.dailyBonusAmount)); }

void QXDailyBonusView::OnWithdrawClick() {
  if (isLockView) return;
  const bool canWithdraw = QXDailyBonusRules::CanWithdraw(configModel);
  // Sent before the check, so refused clicks are counted too, with isCanWithdraw 0.
  SDKExtendsReport::Report("Dailybonus_withdraw_click",
                           SDKExtendsReport::Values{{"isCanWithdraw", canWithdraw ? "1" : "0"}});
  if (!canWithdraw) {
    core::QXToastView::Show(LanguagesTool::Ins().GetTextByKey("daily_bonus_toast"), false, 2);
    return;
  }
  // The record is copied into the callback because the page may be closed by the time it runs; the
  // copy also decides about the video.
  core::QXWithdrawView::ShowView(CashOut(configModel.dailyBonusAmount, core::QXWithdrawType::daily_bonus), [page = engine::Ref<QXDailyBonusView>(this), config = configModel] {
    AfterClaim(page, config, [](QXDailyBonusConfigModel& c) {
      // Setting the flag makes CanWithdraw false, so a second click gets the toast. The total is
      // adjusted locally: 12 with a bonus of 3 becomes 15.
      c.isTakeBonus = 1;
      c.dailyBonusTotalAmount += c.dailyBonusAmount;
    });
    if (config.bonusVideo == 1) PlayVideo("DailyBonus");
  });
}

void QXDailyBonusView::OnRecordClick() {
  std::string currency = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.currency : "";
  // Upper-casing lets "usd" match as well. The cast to unsigned char is required because toupper
  // is undefined for negative char values.
  for (char& ch : currency) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (currency == "USD") core::QXCreditCardView::ShowView();
  else QXBonusPoolRecordModel::Instance().ShowDailyBonus();
}

void QXDailyBonusView::OnNoviceWithdrawClick() { Withdraw(); }

// Pays the envelope in one of two ways: reward type 2 asks NoviceTaskModel for coins, and other
// types open the cash-out page. Both mark the envelope taken only in their callbacks, so an
// abandoned attempt leaves it on offer.
void QXDailyBonusView::Withdraw() {
  if (isLockView) return;
  SDKExtendsReport::Report("novice_task_withdraw_click");
  engine::Ref<QXDailyBonusView> page(this);
  const QXDailyBonusConfigModel config = configModel;
  auto taken = [](QXDailyBonusConfigModel& c) { c.isTakeEnvelope = 1; };
  if (config.envelopeRewardType == 2) {
    NoviceTaskModel::Instance().ReqCoin([page, config, taken](double addCoin) {
      // A result of zero or less counts as no payment: the envelope stays untaken and no video
      // plays.
      if (addCoin <= 0) return;
      AfterClaim(page, config, taken);
      if (config.envelopeVideo == 1) PlayVideo("NoviceTask");
    });
    return;
  }
  core::QXWithdrawView::ShowView(CashOut(config.newUserEnvelopeAmount, core::QXWithdrawType::new_user_envelope), [page, config, taken] {
    AfterClaim(page, config, taken);
    SDKExtendsReport::Report("novice_task_withdraw_success");
    SDKExtendsAFReport::Report("novice_task_withdraw_success");
    // Only the cash route clears the mall model's newUserAmount; the coin route leaves it as it
    // is.
    QXPointsMallModel::Instance().newUserAmount.reset();
    if (config.envelopeVideo == 1) PlayVideo("NoviceTask");
  });
}

void QXDailyBonusView::OnNoThanksBtnClick() {
  SDKExtendsReport::Report("novice_task_withdraw_close");
  CloseView(true);
}

void QXDailyBonusView::CloseView(bool isClickQuit) {
  if (isLockView) return;
  // Noted before the page is torn down, since it decides which of the two reports is sent.
  const bool envelope = ActiveSelf(noviceObj.get());
  CloseHand();
  Destroy();
  if (envelope) {
    // The flag is inverted on purpose of meaning: an envelope still untaken reports 1, a taken one
    // reports 0.
    SDKExtendsReport::Report("novice_task_withdraw_close",
                             SDKExtendsReport::Values{{"isCanWithdraw", configModel.isTakeEnvelope != 0 ? "0" : "1"}});
  } else {
    SDKExtendsReport::Report("Dailybonus_pagequit", SDKExtendsReport::Values{
                                                        {"isCanWithdraw", QXDailyBonusRules::CanWithdraw(configModel) ? "1" : "0"}});
  }
  // Closings that did not come from a user's click pass false and skip the cancel event.
  if (isClickQuit) ReportEvent_buttomClickCancel();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
