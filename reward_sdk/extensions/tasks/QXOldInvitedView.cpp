/*
 * Builds the old-user invitation page from the model's config and handles its buttons. Awake
 * copies commonData into InvitedRebate and binds the template's references, then Init fills the
 * texts and the claim button and RefreshFriends fills the rows. When the cash-out view calls back,
 * the claim is zeroed in both the model and the page's copy, and Init runs again.
 */
#include "reward_sdk/extensions/tasks/QXOldInvitedView.h"

#include <cctype>

#include "frame/language/LanguagesTool.h"
#include "frame/screen/IsPad.h"
#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/widgets/QXWidgets.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRecordModel.h"
#include "reward_sdk/extensions/tasks/FriendRebateItem.h"
#include "reward_sdk/extensions/tasks/RebatePageParts.h"
#include "reward_sdk/extensions/tasks/QXGuideView_OldInvited.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedEntrance.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedModel.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {
std::string Text(const char* key) { return LanguagesTool::Ins().GetTextByKey(key); }
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (engine::Text* p = t.get()) p->SetText(text);
}
}  // namespace

// Registers the page together with its friend rows, its guide and the home icon, so one call
// prepares the whole feature.
void QXOldInvitedView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  FriendRebateItem::Install();
  RegisterViewComponent<QXOldInvitedView>("QXOldInvitedView");
  RegisterViewComponent<QXGuideView_OldInvited>("QXGuideView_OldInvited");
  QXOldInvitedEntrance::Install();
}

// Without login data the symbol is left out and the amount stands alone.
std::string QXOldInvitedView::CashText(double amount) {
  const auto& login = core::FrameConst::loginInfo;
  return (login ? login->accountDto.symbol : "") + core::DoubleExtensions::ToCurrencyString(amount, true);
}

void QXOldInvitedView::Awake() {
  QXExtendsView::Awake();
  SDKExtendsReport::Report("OldInvited_page_show");
  QXOldInvitedModel& model = QXOldInvitedModel::Instance();
  // HasShown lasts across runs and isShowPage covers this one. Together they keep the icon from
  // opening the page again now, yet let it do so once in the next run.
  QXOldInvitedModel::SetHasShown(1);
  model.isShowPage = true;
  // The negative offset lowers the top edge of the inner panel by 55 units to keep it clear of the
  // notch.
  if (IsPad::HasNotch())
    if (engine::GameObject* inner = gameObject()->Find("Root/Root")) inner->transform().SetOffsetMax({0, -55});
  // This is a copy, so later changes to the claim have to be made in both places. Without a stored
  // config the default values remain.
  if (const auto* config = model.CommonData<OldInvitedConfig>()) InvitedRebate = *config;
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    // With no references there is nothing to bind or fill, so the rest of the setup is skipped.
    return;
  }
  using P = RebatePageParts;
  // The strings are the template's reference names and must match it; the same holds for the
  // buttons below.
  P::BindTexts(*refs, {{"MyIDTxt", &MyIDTxt}, {"FriendCountTxt", &FriendCountTxt},
                       {"InvitationCountTxt", &InvitationCountTxt}, {"InvitationTipsTxt", &InvitationTipsTxt},
                       {"InvitationSingleRewardTxt", &InvitationSingleRewardTxt}, {"Get", &Get},
                       {"FriendRewardTxt", &FriendRewardTxt}});
  P::BindButtons<QXOldInvitedView>(*this, *refs,
                                   {{"RuleBtn", &RuleBtn, &QXOldInvitedView::RuleBtnOnClick},
                                    {"CloseBtn", &CloseBtn, &QXOldInvitedView::CloseBtnOnClick},
                                    {"FriendBtn", &FriendBtn, &QXOldInvitedView::FriendBtnOnClick},
                                    {"InvitedBtn", &InvitedBtn, &QXOldInvitedView::InvitedBtnOnClick},
                                    {"RecordBtn", &RecordBtn, &QXOldInvitedView::RecordBtnOnClick}});
  ItemP = refs->GetObject("ItemP");
  rowTemplate_ = refs->GetResource("Item");
  // The list is not paged: its bottom fetches nothing.
  if (auto* control = refs->Get<core::QXScrollRectControl>("ScrollRectControl")) control->OnBottom = [] {};
  SetText(MyIDTxt, RebatePageParts::MyIdText());
  // Needs the texts and buttons bound above.
  Init();
  RefreshFriends();
  // Comes last, when the texts and friend rows are already in place.
  QXGuideView_OldInvited::ShowView(this);
}

// Can be run again after a cash-out: it rewrites the texts and the claim button and leaves the
// friend rows alone.
void QXOldInvitedView::Init() {
  const OldInvitedConfig& c = InvitedRebate;
  SetText(InvitationCountTxt,
          StringUtils::Format(Text("OldInvited_num"), {"<color=#E8F95C>" + std::to_string(c.rewardInviteNum) + "</color>"}));
  SetText(Get, Text("GET") + ":");
  SetText(FriendRewardTxt, CashText(c.amount));
  SetText(InvitationSingleRewardTxt, CashText(c.singleInviteAmount));
  SetText(InvitationTipsTxt, StringUtils::Format(Text("OldInvited_tips"), {}));
  SetText(FriendCountTxt, StringUtils::Format(Text("OldInvited_total_num"), {c.invitedUserNum}));
  // The limit itself counts: with minAmount 10, an amount of 9.5 is not claimable and 10 is. The
  // same result sets the button and decides whether the claim is reported as shown.
  const bool on = Claimable(c);
  RebatePageParts::SetClaimButton(FriendBtn.get(), on, color1, color2);
  if (on) SDKExtendsReport::Report("OldInvited_Claim_show");
}

void QXOldInvitedView::RefreshFriends() {
  // Old rows go first, so a repeated call does not double the list. The first child is kept.
  if (engine::GameObject* content = ItemP.get()) DestroyRowsAfterFirst(content);
  for (const OldInvitedAdRebates& f : InvitedRebate.invitedAdRebates) AddFriendItem(f);
}

engine::GameObject* QXOldInvitedView::AddFriendItem(const OldInvitedAdRebates& friendRow) {
  return RebatePageParts::AddFriendRow(ItemP.get(), rowTemplate_, friendRow);
}

void QXOldInvitedView::FriendBtnOnClick() {
  auto request = std::make_shared<core::QXWithdrawInfo>();
  // The whole balance is requested, not a part chosen by the player.
  request->amount = InvitedRebate.amount;
  request->type = core::QXWithdrawType::old_invited;
  request->id = 1;
  request->withdrawType = "";
  request->payIcon = "";
  engine::Ref<QXOldInvitedView> self(this);
  // The pointer form of any_cast gives null instead of throwing when commonData holds something
  // other than an OldInvitedConfig.
  core::QXWithdrawView::ShowView(request, [self] {
    // The model's record follows the cash-out too, so a reopening at hand shows it.
    if (auto* config = std::any_cast<OldInvitedConfig>(&QXOldInvitedModel::Instance().commonData)) {
      config->amount = 0;
      config->rewardInviteNum = 0;
    }
    QXOldInvitedView* v = self.get();
    // The page may be closed by now; the model has already been updated above.
    if (!v) return;
    v->InvitedRebate.amount = 0;
    v->InvitedRebate.rewardInviteNum = 0;
    // Shows the zeroed claim: with minAmount 10, the amount of 0 also turns the claim button off.
    v->Init();
  });
  SDKExtendsReport::Report("OldInvited_Claim_click");
}

void QXOldInvitedView::InvitedBtnOnClick() { RebatePageParts::ShareInvite("OldInvited_invite_click"); }

void QXOldInvitedView::RecordBtnOnClick() {
  SDKExtendsReport::Report("OldInvited_record_click");
  std::string currency = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.currency : "";
  // Upper case makes "usd" and "USD" compare equal. The cast to unsigned char is needed because
  // toupper is undefined for negative values.
  for (char& c : currency) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (currency == "USD")
    core::QXCreditCardView::ShowView();
  else
    QXBonusPoolRecordModel::Instance().Show(core::QXWithdrawType::old_invited);
}

void QXOldInvitedView::RuleBtnOnClick() {
  SDKExtendsReport::Report("OldInvited_rule_click");
  // The rules page has its own model and scene type, so it opens on top of this page's state
  // without changing it.
  QXOldInvitedRuleModel::Instance().Show(nullptr);
}

// Closes without looking at the lock.
void QXOldInvitedView::CloseBtnOnClick() {
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
