/*
 * Drives the points mall page around one page record held by QXPointsMallModel: the coin listener
 * writes new balances into it and the head reads them back. NoviceStart draws the new-user block
 * from the model's offer and record, and runs again after a cash-out, so it must bear repeated
 * calls. Awake reads the mask that NoviceStart sets to pick a guide. The withdrawal records
 * fetched for the guide hands are cached for one tap on the records button and dropped once a
 * claim makes them stale.
 */
#include "reward_sdk/extensions/malls/QXPointsMallView.h"

#include "frame/language/LanguagesTool.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/framework/SDKExtendsAFReport.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXGuideView_PointsMall.h"
#include "reward_sdk/extensions/malls/QXMallRules.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/extensions/malls/QXPointsMallRecordModel.h"
#include "reward_sdk/extensions/tasks/QXAnnounceModel.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/QXGuideView_ButtonClick.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using engine::KeyValueStore;

namespace {
std::string Text(const char* key) { return LanguagesTool::Ins().GetTextByKey(key); }
}  // namespace

// Later calls return at once, so the templates and view components are registered a single time.
void QXPointsMallView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  BaseMallTaskGroupItem::InstallTemplates();
  PointsMallTaskInfoItem::InstallTemplates();
  RegisterViewComponent<QXPointsMallView>("QXPointsMallView");
  RegisterViewComponent<QXGuideView_PointsMall>("QXGuideView_PointsMall");
  RegisterViewComponent<QXGuideView_PointsMall_NewUser>("QXGuideView_PointsMall_NewUser");
}

QXWithdrawPage* QXPointsMallView::Page() const { return QXPointsMallModel::Instance().Page(); }

void QXPointsMallView::OnEnable() {
  QXMallView::OnEnable();
  engine::Ref<QXPointsMallView> self(this);
  // The new coin balance goes into the page record before the head is redrawn, since HeadCoins
  // reads page->coin. The cash is worked out again from the page's own rate, so both balances stay
  // in step.
  scoreListener_ = core::PlayerInfo::scoreSyncListener.AddListener([self](double coin, double) {
    QXPointsMallView* v = self.get();
    QXWithdrawPage* page = v ? v->Page() : nullptr;
    if (!page) return;
    page->coin = coin;
    page->amount = QXMallRules::CashOfCoins(coin, page->rate);
    v->RefreshHead();
  });
}

// A handle of -1 means no listener is registered, so a second disable removes nothing.
void QXPointsMallView::OnDisable() {
  if (scoreListener_ >= 0) core::PlayerInfo::scoreSyncListener.RemoveListener(scoreListener_);
  scoreListener_ = -1;
  QXMallView::OnDisable();
}

// Draws the novice block in one of three states. The lock and tips buttons are wired on the first
// call alone. The claim button loses its listeners on each call and gets Withdraw back just in the
// Offered state, which leaves it inert once the cash-out is pending.
void QXPointsMallView::NoviceStart() {
  QXPointsMallModel& model = QXPointsMallModel::Instance();
  auto* button = Get<engine::Button>("noviceWithdrawBtn");
  if (!noviceWired_) {
    noviceWired_ = true;
    Wire("lockBtn", [](QXMallView& v) { static_cast<QXPointsMallView&>(v).OnLockClick(); });
    Wire("tipsBtn", [](QXMallView& v) { v.CloseView(); });
  }
  engine::GameObject* mask = Obj("maskObj");
  // Only an offer with rewardType 1 counts as cash. Without a record the status stays empty, which
  // is not the same as a record whose transferStatus is 0.
  const bool cash = model.newUserAmount && model.newUserAmount->rewardType == 1;
  std::optional<int> status;
  if (model.newUserRecord) status = model.newUserRecord->transferStatus;
  if (button) button->onClick.RemoveAllListeners();
  // Offered reads newUserAmount, and Pending reads newUserRecord and status, with no further
  // check. NoviceState must therefore return those states only when the matching value exists.
  switch (QXMallRules::NoviceState(cash, status)) {
    case QXMallRules::Novice::Offered: {
      Wire("noviceWithdrawBtn", [](QXMallView& v) { static_cast<QXPointsMallView&>(v).Withdraw(); });
      // On the first Offered draw the key is missing, so GetInt gives 0, the guide shows and 1 is
      // stored. The next draw reads 1 and switches the mask off.
      const bool guide = KeyValueStore::GetInt(kGuideShownKey, 0) != 1;
      if (guide) {
        KeyValueStore::SetInt(kGuideShownKey, 1);
        if (button) core::QXGuideView_ButtonClick::ShowView(button, true);
      }
      if (mask) mask->SetActive(guide);
      ShowNoviceObj(true);
      if (auto* amount = Get<engine::Text>("amountText")) amount->SetText(BaseMallTaskGroupItem::CashText(model.newUserAmount->cash));
      if (auto* label = Get<engine::Text>("noviceWithdrawBtnText")) label->SetText(Text("Claim"));
      if (engine::GameObject* tips = Obj("tipsObj")) tips->SetActive(false);
      SDKExtendsReport::Report("point_novice_show");
      break;
    }
    case QXMallRules::Novice::Pending:
      if (mask) mask->SetActive(false);
      if (auto* amount = Get<engine::Text>("amountText"))
        amount->SetText(BaseMallTaskGroupItem::CashText(core::DoubleExtensions::ParseToDouble(model.newUserRecord->amount)));
      if (auto* label = Get<engine::Text>("noviceWithdrawBtnText"))
        label->SetText(Text(QXMallRules::NoviceStatusKey(*status).c_str()));
      ShowNoviceObj(true);
      if (engine::GameObject* tips = Obj("tipsObj")) tips->SetActive(true);
      break;
    case QXMallRules::Novice::Hidden:
      if (mask) mask->SetActive(false);
      ShowNoviceObj(false);
      break;
  }
}

void QXPointsMallView::ShowNoviceObj(bool show) {
  if (engine::GameObject* novice = Obj("noviceObj")) novice->SetActive(show);
  // The offset of -446 makes room for the block; without it the mall area gets 346 units back at
  // -100.
  if (engine::GameObject* rect = Obj("pointMallRect")) rect->transform().SetOffsetMax({0, show ? -446.f : -100.f});
}

void QXPointsMallView::Withdraw() {
  SDKExtendsReport::Report("point_novice_withdraw_click");
  QXPointsMallModel& model = QXPointsMallModel::Instance();
  // With no offer, or while another claim is under way, the tap is reported but nothing opens.
  if (!model.newUserAmount || ClaimUnderWay()) return;
  auto info = std::make_shared<core::QXWithdrawInfo>();
  info->amount = model.newUserAmount->cash;
  info->type = core::QXWithdrawType::new_user_envelope;
  info->id = 1;
  info->withdrawType = "";
  info->payIcon = "";
  claimInfo_ = info;
  engine::Ref<QXPointsMallView> self(this);
  // The model is updated before the page is looked up, so the outcome is kept even if the page has
  // closed meanwhile. A repeated call finds the offer already cleared and returns.
  core::QXWithdrawView::ShowView(info, [self] {
    QXPointsMallModel& m = QXPointsMallModel::Instance();
    if (!m.newUserAmount) return;
    // This local record lets NoviceStart redraw the block without a new request. The amount is
    // kept as text because the Pending case parses it with ParseToDouble.
    core::QXInvitationAdWithdrawRecord_beanList record;
    record.transferStatus = 0;
    record.amount = core::DoubleExtensions::ToCurrencyString(m.newUserAmount->cash, true);
    m.newUserRecord = record;
    SDKExtendsReport::Report("point_novice_withdraw_success");
    SDKExtendsAFReport::Report("novice_task_withdraw_success");
    if (m.newUserAmount->video == 1) core::AdModel::Play("NoviceTask", core::AdType::reward, core::BannerType::size_smart);
    // Cleared only after its cash and video have been read, and before NoviceStart, which must no
    // longer see an offer.
    m.newUserAmount.reset();
    QXPointsMallView* v = self.get();
    if (!v) return;
    v->claimInfo_.reset();
    // The cached list was fetched before this cash-out, so the next tap on the records button has
    // to fetch again.
    v->_withdrawRecord.reset();
    v->NoviceStart();
    QXGuideView_PointsMall::ShowView(v);
  });
}

// Once the key exists no request is made. The list is cached even when the hands stay off, so the
// records button can use it. One transferStatus of 2 is enough: statuses 0, 2, 1 switch the hands
// on, while 0 and 1 alone do not. A failed request changes nothing here, as no fail callback is
// given.
void QXPointsMallView::CheckShowRecordGuide() {
  if (KeyValueStore::HasKey(kRecordGuideKey)) return;
  engine::Ref<QXPointsMallView> self(this);
  core::QXWithdrawUtils::GetWithdrawRecords(
      {core::QXWithdrawType::new_user_envelope, core::QXWithdrawType::ad_rebate},
      [self](const core::QXInvitationAdWithdrawRecord& list) {
        QXPointsMallView* v = self.get();
        if (!v) return;
        v->_withdrawRecord = list;
        bool paid = false;
        for (const auto& bean : list.beanList.value_or(std::vector<core::QXInvitationAdWithdrawRecord_beanList>{}))
          paid |= bean.transferStatus == 2;
        if (!paid) return;
        for (const char* hand : {"withdrawRecordGuideHand", "withdrawRecordGuideHand_creditcard"})
          if (engine::GameObject* o = v->Obj(hand)) o->SetActive(true);
      },
      nullptr, false);
}

void QXPointsMallView::CatatanBtnClick() {
  SDKExtendsReport::Report("Points_Mall_record_click");
  if (engine::GameObject* hand = Obj("withdrawRecordGuideHand"); hand && hand->activeSelf()) {
    KeyValueStore::SetInt(kRecordGuideKey, 1);
    hand->SetActive(false);
  }
  // The cached list serves a single tap. It is dropped after Show has been handed it, so the next
  // tap fetches fresh records.
  if (_withdrawRecord) {
    QXPointsMallRecordModel::Instance().Show(*_withdrawRecord, nullptr);
    _withdrawRecord.reset();
  } else {
    QXPointsMallRecordModel::Instance().Show(nullptr);
  }
}

void QXPointsMallView::OnLockClick() { core::QXToastView::Show(Text("Play_Game"), false, 2); }

void QXPointsMallView::Awake() {
  QXMallView::Awake();
  QXPointsMallModel& model = QXPointsMallModel::Instance();
  // An active mask means the hand guide is already up, so no second guide is laid over it.
  // Otherwise a coin balance above 0 gets the new-user guide, and a zero balance or no page record
  // gets the plain one.
  if (engine::GameObject* mask = Obj("maskObj"); !mask || !mask->activeSelf()) {
    const QXWithdrawPage* page = Page();
    if (page && page->coin > 0)
      QXGuideView_PointsMall_NewUser::ShowView(this);
    else
      QXGuideView_PointsMall::ShowView(this);
  }
  // The count is raised before the test, so a stored 1 becomes 2 and opens the announcement. A
  // stored 0 or 2 becomes 1 or 3 and does not.
  model.setShowTime(model.showTime() + 1);
  if (model.showTime() == 2) QXAnnounceModel::Instance().Show(nullptr);
  CheckShowRecordGuide();
}

void QXPointsMallView::KeepNoviceItems(std::vector<WithdrawItems> items) {
  QXPointsMallModel::Instance().newUserWithdrawItems = std::move(items);
}

double QXPointsMallView::HeadCoins() const {
  const QXWithdrawPage* page = Page();
  return page ? page->coin : 0;
}

const QXMallView::TaskEvents& QXPointsMallView::Events() const {
  // Static because the caller gets a reference that must outlive this call.
  static const TaskEvents events{"Points_Mall_clockin_click", "Points_Mall_invite_click", "Points_Mall_GO_click",
                                 "Points_Mall_GO_click", "Points_Mall_other_click"};
  return events;
}

void QXPointsMallView::SendSign(std::function<void(int, bool)> success) {
  QXPointsMallModel::Instance().Sign(std::move(success));
}

void QXPointsMallView::AfterClaim(const WithdrawItems&) {
  if (const QXWithdrawPage* page = Page()) core::PlayerInfo::UpdateScore(page->coin);
  // The cached list predates this claim, so it must not be shown again.
  _withdrawRecord.reset();
  // The page request publishes the balance the server holds after the claim; the head follows it.
  QXPointsMallModel::Instance().ReqAdRebateInfo(nullptr);
}

// This hand stores the same key as the one on the records button, so a tap on either ends the
// guide for later pages. The base click runs with or without the hand.
void QXPointsMallView::OnCreditClick() {
  if (engine::GameObject* hand = Obj("withdrawRecordGuideHand_creditcard"); hand && hand->activeSelf()) {
    KeyValueStore::SetInt(kRecordGuideKey, 1);
    hand->SetActive(false);
  }
  QXMallView::OnCreditClick();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
