/*
 * Runs the main rebate page on a copy of the model's first page, _FriendRebate. Awake subscribes
 * to score changes, binds the template's controls and then fills the page through Init,
 * RefreshFriends and RefreshLeftTime. Update drives the countdown, and when a period ends Reload
 * fetches page 1 and runs the same three steps again. Claims and later friend pages go through the
 * model and come back to callbacks that check a Ref to the view first.
 */
#include "reward_sdk/extensions/tasks/QXFriendRebateView.h"

#include "frame/language/LanguagesTool.h"
#include "frame/screen/IsPad.h"
#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/ReferenceCollector.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/widgets/QXWidgets.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/FriendRebateItem.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateRankView.h"
#include "reward_sdk/extensions/tasks/QXGuideView_FriendRebate.h"
#include "reward_sdk/extensions/tasks/RebatePageParts.h"
#include "reward_sdk/scenes/QXRewardView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {
std::string Text(const char* key) { return LanguagesTool::Ins().GetTextByKey(key); }
std::string Amount(double v) { return core::DoubleExtensions::ToCurrencyString(v, true); }
// A label the template did not supply is skipped, so callers need no check of their own.
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (engine::Text* p = t.get()) p->SetText(text);
}
void Show(const engine::Ref<engine::Text>& t, bool on) {
  if (engine::Text* p = t.get()) p->gameObject()->SetActive(on);
}
}  // namespace

void QXFriendRebateView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  // One call covers the page, its friend rows, the leaderboard and the guide; the records page has
  // its own Install and is not included.
  FriendRebateItem::Install();
  RegisterViewComponent<QXFriendRebateView>("QXFriendRebateView");
  QXFriendRebateRankView::Install();
  RegisterViewComponent<QXGuideView_FriendRebate>("QXGuideView_FriendRebate");
}

void QXFriendRebateView::Awake() {
  QXExtendsView::Awake();
  // On a screen with a notch, the content's top edge is pulled down by 55 units.
  if (IsPad::HasNotch())
    if (engine::GameObject* inner = gameObject()->Find("Root/Root")) inner->transform().SetOffsetMax({0, -55});
  engine::Ref<QXFriendRebateView> self(this);
  // The subscription ends in OnDestroy, however the page goes.
  scoreListener_ = core::PlayerInfo::scoreSyncListener.AddListener([self](double coin, double bonus) {
    if (QXFriendRebateView* v = self.get()) v->DiamondCurrencyUpdate(coin, bonus);
  });
  if (const auto* record = QXFriendRebateModel::Instance().CommonData<FriendRebate>()) _FriendRebate = *record;
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  using P = RebatePageParts;
  // Binding has to come before the SetText calls below, which silently skip a label that is not
  // bound yet.
  P::BindTexts(*refs, {{"DiamondTxt", &DiamondTxt}, {"MyIDTxt", &MyIDTxt}, {"RewardTxt", &RewardTxt},
                       {"FriendRewardTxt", &FriendRewardTxt}, {"FriendCountTxt", &FriendCountTxt},
                       {"InvitationCountTxt", &InvitationCountTxt}, {"Get", &Get}, {"TodayTxt", &TodayTxt},
                       {"CountDown", &CountDown}});
  P::BindButtons<QXFriendRebateView>(*this, *refs,
                                     {{"RankBtn", &RankBtn, &QXFriendRebateView::RankBtnOnClick},
                                      {"RuleBtn", &RuleBtn, &QXFriendRebateView::RuleBtnOnClick},
                                      {"CloseBtn", &CloseBtn, &QXFriendRebateView::CloseBtnOnClick},
                                      {"AdBtn", &AdBtn, &QXFriendRebateView::AdBtnOnClick},
                                      {"FriendBtn", &FriendBtn, &QXFriendRebateView::FriendBtnOnClick},
                                      {"InvitedBtn", &InvitedBtn, &QXFriendRebateView::InvitedBtnOnClick},
                                      {"RecordBtn", &RecordBtn, &QXFriendRebateView::RecordBtnOnClick}});
  ItemP = refs->GetObject("ItemP");
  rowTemplate_ = refs->GetResource("Item");
  ScrollRectControl = refs->GetObject("ScrollRectControl");
  if (engine::GameObject* list = ScrollRectControl.get())
    if (auto* control = list->GetComponent<core::QXScrollRectControl>())
      control->OnBottom = [self] {
        if (QXFriendRebateView* v = self.get()) v->SetNextPage();
      };
  SetText(TodayTxt, Text("today") + ":");
  SetText(MyIDTxt, RebatePageParts::MyIdText());
  const auto& cash = core::PlayerInfo::PlayerWithdrawInfo;
  // Until withdrawal information is there, the balance reads "0" rather than staying blank.
  SetText(DiamondTxt, cash ? Amount(cash->coin) : "0");
  Init();
  RefreshFriends();
  RefreshLeftTime();
  // Called last, when the page's labels, rows and countdown are already in place.
  QXGuideView_FriendRebate::ShowView(this);
}

void QXFriendRebateView::OnDestroy() {
  Unsubscribe();
  QXExtendsView::OnDestroy();
}

// Can be called twice, as on closing: -1 means no subscription, so the second call removes
// nothing.
void QXFriendRebateView::Unsubscribe() {
  if (scoreListener_ >= 0) core::PlayerInfo::scoreSyncListener.RemoveListener(scoreListener_);
  scoreListener_ = -1;
}

void QXFriendRebateView::Init() {
  const FriendRebate& r = _FriendRebate;
  SetText(RewardTxt, Amount(r.adCoin));
  SetText(FriendRewardTxt, Amount(r.inviteCoin));
  SetText(FriendCountTxt, StringUtils::Format(Text("Number of friends") + ": {0}", {r.invitedUserNum}));
  // The translated text is itself the format pattern; the count goes in already wrapped in its
  // colour tag.
  SetText(InvitationCountTxt,
          StringUtils::Format(Text("Yesterday"), {"<color=#E8F95C>" + std::to_string(r.yesterdayInviteNum) + "</color>"}));
  SetText(Get, Text("GET") + ":");
  // The countdown and the "today" label take turns: once the ad rebate is taken the countdown
  // shows, before that the label.
  Show(CountDown, r.adCoinTake);
  Show(TodayTxt, !r.adCoinTake);
  // Each button follows its own flag and amount: an untaken 0.5 can be claimed, while an amount of
  // 0 or a taken rebate cannot.
  RebatePageParts::SetClaimButton(AdBtn.get(), Claimable(r.adCoinTake, r.adCoin), color1, color2);
  RebatePageParts::SetClaimButton(FriendBtn.get(), Claimable(r.inviteCoinTake, r.inviteCoin), color1, color2);
}

void QXFriendRebateView::RefreshFriends() {
  if (engine::GameObject* content = ItemP.get()) DestroyRowsAfterFirst(content);
  // Reset along with the rows, so that names start from "Item1" again after a reload.
  rowCount_ = 0;
  for (const InvitedAdRebates& f : _FriendRebate.invitedAdRebates) AddRow(f);
  // Paging starts over from the size of page 1, in step with the rows just drawn.
  pages_.Restart(static_cast<int>(_FriendRebate.invitedAdRebates.size()));
}

engine::GameObject* QXFriendRebateView::AddFriendItem(const InvitedAdRebates& friendRow) {
  return RebatePageParts::AddFriendRow(ItemP.get(), rowTemplate_, friendRow);
}

// A friend of the list, named by its place ("Item1" first).
void QXFriendRebateView::AddRow(const InvitedAdRebates& friendRow) {
  // The number advances only if a row was made, so a failed one leaves no gap: after ten rows the
  // next is "Item11".
  if (engine::GameObject* row = AddFriendItem(friendRow)) row->SetName("Item" + std::to_string(++rowCount_));
}

void QXFriendRebateView::RefreshLeftTime() {
  countdown_.Start(_FriendRebate.timeLeft);
  SetText(CountDown, countdown_.Text());
  SetText(RewardTxt, Amount(_FriendRebate.adCoin));
}

void QXFriendRebateView::Update() {
  // A true result from Advance is the one trigger for a reload; the label is rewritten either way.
  if (countdown_.Advance(engine::Time::deltaTime())) Reload();
  SetText(CountDown, countdown_.Text());
}

// Page 1 again at the end of the period; a failure is asked again 5 s later.
void QXFriendRebateView::Reload() {
  QXFriendRebateModel& model = QXFriendRebateModel::Instance();
  // ReqStar asks for the page in pageNum, so it must be 1 here to get the new period's values.
  model.pageNum = 1;
  engine::Ref<QXFriendRebateView> self(this);
  model.ReqStar(
      [self] {
        QXFriendRebateView* v = self.get();
        if (!v) return;
        // The success callback carries no data; the reply is read from the model. RefreshFriends
        // then clears the list, so friends from later pages disappear until they are paged in
        // again.
        if (const auto* record = QXFriendRebateModel::Instance().CommonData<FriendRebate>()) v->_FriendRebate = *record;
        v->Init();
        v->RefreshFriends();
        v->RefreshLeftTime();
      },
      [self] {
        // Tells the countdown, which then decides when Advance asks for the next try.
        if (QXFriendRebateView* v = self.get()) v->countdown_.ReloadFailed();
      });
}

void QXFriendRebateView::SetNextPage() {
  if (!pages_.hasNext()) {
    engine::log::Debug("好友奖金池没有下一页");
    return;
  }
  std::optional<QXPagedList::Ticket> ticket = pages_.Next();
  if (!ticket) return;
  engine::Ref<QXFriendRebateView> self(this);
  const QXPagedList::Ticket t = *ticket;
  QXFriendRebateModel::Instance().ReqPage(
      t.page,
      [self, t](FriendRebate page) {
        QXFriendRebateView* v = self.get();
        // When Apply refuses the ticket, the whole page is dropped and no row is added.
        if (!v || !v->pages_.Apply(t, static_cast<int>(page.invitedAdRebates.size()))) return;
        // Later friends become rows only; _FriendRebate keeps just page 1, so RefreshFriends alone
        // would not bring them back.
        for (const InvitedAdRebates& f : page.invitedAdRebates) v->AddRow(f);
      },
      [self, t](const std::string&) {
        if (QXFriendRebateView* v = self.get()) v->pages_.Fail(t);
      });
}

// The bonus is ignored, because this page shows only the coin balance.
void QXFriendRebateView::DiamondCurrencyUpdate(double amount, double) { SetText(DiamondTxt, Amount(amount)); }

void QXFriendRebateView::Claim(const char* coinType, engine::Button* button) {
  // Compared as a std::string, since == on two char pointers would compare addresses rather than
  // text.
  const bool adRebate = std::string(coinType) == "friend_ad";
  engine::Ref<engine::Button> claimed(button);
  engine::Ref<QXFriendRebateView> self(this);
  QXFriendRebateModel::Instance().ReqClaim(
      coinType,
      [self, claimed, adRebate](FriendClaim claim) {
        // The coins are paid whether or not the page is still open.
        core::QXRewardView::ShowView(claim.addCoin, 0, false, "");
        // addCoin above is the amount shown as won, while coin goes to PlayerInfo. DiamondTxt is
        // not written here; it changes through DiamondCurrencyUpdate.
        core::PlayerInfo::UpdateScore(claim.coin);
        QXFriendRebateView* v = self.get();
        if (!v) return;
        // Only the ad rebate swaps these labels, as in Init, where they depend on adCoinTake
        // alone.
        if (adRebate) {
          Show(v->CountDown, true);
          Show(v->TodayTxt, false);
        }
        // Greyed from the reply alone, without a reload; the taken flags in _FriendRebate keep
        // their old values until the next one.
        RebatePageParts::SetClaimButton(claimed.get(), false, color1, color2);
      },
      nullptr);
}

void QXFriendRebateView::AdBtnOnClick() { Claim("friend_ad", AdBtn.get()); }
void QXFriendRebateView::FriendBtnOnClick() { Claim("friend_invite", FriendBtn.get()); }

void QXFriendRebateView::InvitedBtnOnClick() { RebatePageParts::ShareInvite("invite_click"); }

void QXFriendRebateView::RankBtnOnClick() {
  SDKExtendsReport::Report("friend_rebate_rank_click");
  // The model fetches the first page before it opens the leaderboard, whose Awake reads it from
  // there.
  QXFriendRebateRankModel::Instance().Show(nullptr);
}

void QXFriendRebateView::RuleBtnOnClick() {
  SDKExtendsReport::Report("friend_rebate_rule_click");
  QXFriendRebateRuleModel::Instance().Show(nullptr);
}

void QXFriendRebateView::RecordBtnOnClick() {
  SDKExtendsReport::Report("friend_rebate_record_click");
  QXFriendRebateRecordModel::Instance().Show(nullptr);
}

// Closes without looking at the lock.
void QXFriendRebateView::CloseBtnOnClick() {
  // Ends the score subscription at once instead of waiting for OnDestroy, whose own call then
  // finds -1.
  Unsubscribe();
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
