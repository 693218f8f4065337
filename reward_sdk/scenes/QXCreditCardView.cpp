/*
 * Fetches the player's virtual card, shows it with its payments, and guides a player without
 * payments to cash out the new-user envelope. The ShowView methods store the card in the static
 * creditCardInfo before the page opens, because Awake fills the texts from it. Fill then loads the
 * bills, and OnRecords decides from them whether the guide or the mask appears. A tap on the
 * guide's card requests the envelope, pays it out and loads the bills again. Replies can arrive
 * after the page has closed, so callbacks hold a Ref and check it before touching the page.
 */
#include "reward_sdk/scenes/QXCreditCardView.h"

#include <cstdio>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/widgets/QXScrollGridVertical.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"
#include "reward_sdk/extensions/tasks/QXQuestionViewModel.h"
#include "reward_sdk/scenes/QXNewUserEnvelopeCashOut.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

namespace ext = Drelmo::Sorvik::QXSDKExtends;
using ext::SDKExtendsReport;

constexpr const char* kCardPath = "/api/withdraw_account/creditCardInfo";

// The failure text may be the server's msg, an error status's body (masked as the card reply is) or a damaged one.
void LogCardFailure(const std::string& text) {
  // Text that parses as JSON is masked by the card path's rules; anything else goes through the
  // general body mask.
  const bool body = engine::json::Parse(text).has_value();
  engine::log::Debug("<color=#FF0000>获取账号信息失败</color> 返回结果=" +
                     (body ? SDKTool::MaskReply(kCardPath, text) : SDKTool::MaskBody(text)));
}

void OpenCardView() { SDKUIManager::Instance().ShowView(SceneCommonType::CreditCard, nullptr, -1); }

// Gives null when the row, the child or its text component is missing, so callers can skip that
// cell part.
engine::Text* TextOf(engine::GameObject* row, const char* child) {
  engine::GameObject* o = row ? row->FindDeep(child) : nullptr;
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

std::optional<QXCreditCardInfo> QXCreditCardView::creditCardInfo;

// ---- rules -------------------------------------------------------------------------------------------------------

std::string QXCreditCardView::ExpiryText(const std::string& expiry) {
  static constexpr std::string_view kForms[] = {
      "yyyy-MM-dd",          "yyyy-MM-dd HH:mm:ss",          "yyyy-MM-dd'T'HH:mm:ss",
      "yyyy-MM-dd HH:mm",    "yyyy/MM/dd",                   "yyyy/MM/dd HH:mm:ss",   "MM/dd/yyyy",
      "MM/dd/yyyy HH:mm:ss", "M/d/yyyy", "M/d/yyyy H:mm:ss"};
  std::string_view text = expiry;
  while (!text.empty() && (text.front() == ' ')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ')) text.remove_suffix(1);
  // The suffixes are cut from the end inwards: "2027-08-31T08:00:00.250Z" loses "Z", then ".250",
  // matches the form with 'T' and gives "08/27". The zone mark is dropped without converting the
  // time.
  if (!text.empty() && text.back() == 'Z') text.remove_suffix(1);
  // Fractions of a second after the time ("08:00:00.250") say nothing about the month.
  if (size_t colon = text.rfind(':'), dot = text.rfind('.'); colon != std::string_view::npos && dot > colon &&
                                                              dot != std::string_view::npos)
    text = text.substr(0, dot);
  engine::DateTime date;  // the minimum date: 01/01
  // The first form that parses wins; if none does, the date keeps its default.
  for (std::string_view form : kForms)
    if (auto parsed = engine::text::ParseDate(text, form)) {
      date = *parsed;
      break;
    }
  char out[8];
  // The remainders keep month and year to two digits, so 2027 prints as 27 and the text fits the
  // buffer.
  std::snprintf(out, sizeof out, "%02d/%02d", date.month % 100, date.year % 100);
  return out;
}

const std::vector<QXWithdrawType>& QXCreditCardView::BillCodes() {
  using T = QXWithdrawType;
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::vector<QXWithdrawType> codes = {T::invitation,    T::daily_task,  T::new_user_envelope,
                                                    T::ad_rebate,     T::bonus_pool,  T::newcomer_task,
                                                    T::daily_bonus,   T::old_invited, T::new_lucky_wheel,
                                                    T::custom_withdraw};
  return codes;
}

std::vector<QXCreditCardView::Bill> QXCreditCardView::CardBills(const QXInvitationAdWithdrawRecord& records) {
  std::vector<Bill> bills;
  // A reply without a list gives an empty result, which OnRecords treats like a player with no
  // card payments.
  if (records.beanList)
    for (const Bill& b : *records.beanList)
      if (b.withdrawType == "CreditCard") bills.push_back(b);
  return bills;
}

std::string QXCreditCardView::BillAmountText(const Bill& bill, const std::string& symbol, const std::string& currency) {
  // Symbol "$", amount "5" and currency "USD" give "+$ 5 USD". The amount is text from the server
  // and is not reformatted.
  return "+" + symbol + " " + bill.amount + " " + currency;
}

const char* QXCreditCardView::StatusSpriteKey(int transferStatus) {
  if (transferStatus == 2) return "success";
  if (transferStatus == 3 || transferStatus == 4) return "fail";
  return "underReview";
}

int QXCreditCardView::CreditCardEntranceGuide() { return engine::KeyValueStore::GetInt(kGuideKey, 0); }

// ---- openings ------------------------------------------------------------------------------------------------------

void QXCreditCardView::GetCreditCardInfo(CardFinish finish) {
  // The card reply is logged with every member of its data masked.
  SDKTool::MaskWholeReply(kCardPath);
  QXSDKCommon::ShowLoading();
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::PayServerHost() + kCardPath, "",
      [finish](const std::string& text) {
        // The overlay goes before finish runs, because finish may show it again for a request of
        // its own, as the guide form of ShowView does.
        QXSDKCommon::HideLoading();
        auto envelope = SDKTool::ParseEnvelope(text);
        if (!envelope) {
          // Only this fixed text is logged, not the reply that could not be read.
          LogCardFailure("unreadable reply");
          if (finish) finish(std::nullopt);
          return;
        }
        if (envelope->code != 0) {
          LogCardFailure(envelope->msg);
          if (finish) finish(std::nullopt);
          return;
        }
        std::optional<QXCreditCardInfo> card;
        // Null data under code 0 is a normal answer meaning no card, so it is not logged as a
        // failure. Data that cannot be read also ends as no card, but leaves an error line without
        // the content.
        if (!envelope->data.is_null()) {
          QXCreditCardInfo read;
          if (engine::json::ReadValue(envelope->data, read))
            card = read;
          else
            engine::log::Error("credit card: data is not an object; no card");
        }
        if (finish) finish(card);
      },
      [](const std::string& error) {
        QXSDKCommon::HideLoading();
        LogCardFailure(error);
      }));
}

void QXCreditCardView::ShowView() {
  GetCreditCardInfo([](const std::optional<QXCreditCardInfo>& card) {
    // Stored before the page opens, and overwritten with none when no card came, so an earlier
    // card is not shown again.
    creditCardInfo = card;
    OpenCardView();
  });
}

void QXCreditCardView::ShowView(GuideCallback callback) {
  GetCreditCardInfo([callback](const std::optional<QXCreditCardInfo>& card) {
    // With a card the callback is not called at all; the opened page is the whole result.
    // creditCardInfo is written only on this branch.
    if (card) {
      creditCardInfo = card;
      OpenCardView();
      return;
    }
    QXSDKCommon::ShowLoading();
    ext::NoviceTaskModel::ReqNewUserEnvelope(
        [callback](const ext::QXNewUserAmount& envelope) {
          QXSDKCommon::HideLoading();
          // The envelope is passed on even when the mask was seen before; only the isGuide flag
          // changes.
          if (callback) callback(CreditCardEntranceGuide() == 0, envelope);
        },
        [callback](int, const std::string&) {
          QXSDKCommon::HideLoading();
          if (callback) callback(false, std::nullopt);
        });
  });
}

// ---- the view ------------------------------------------------------------------------------------------------------

void QXCreditCardView::Awake() {
  labBalance = TemplateRef<engine::Text>(*this, "labBalance");
  labCardNumber = TemplateRef<engine::Text>(*this, "labCardNumber");
  labDeadLine = TemplateRef<engine::Text>(*this, "labDeadLine");
  labCVV = TemplateRef<engine::Text>(*this, "labCVV");
  mask = TemplateObject(*this, "mask");
  guideView = TemplateObject(*this, "guideView");
  guideCanvas = TemplateObject(*this, "guideCanvas");
  handCanvas = TemplateObject(*this, "handCanvas");
  cardObj = TemplateObject(*this, "cardObj");
  if (auto* refs = GetComponent<engine::ReferenceCollector>()) {
    // Loaded once here and shared by all rows, so binding a row while scrolling loads nothing.
    success_ = engine::Sprites::Load(refs->GetResource("success"));
    fail_ = engine::Sprites::Load(refs->GetResource("fail"));
    underReview_ = engine::Sprites::Load(refs->GetResource("underReview"));
  }
  BindTemplateButton(*this, "btn_close", &QXCreditCardView::CloseView);
  BindTemplateButton(*this, "btn_card_number", &QXCreditCardView::OnCardNumberClick);
  // The listener captures nothing from the page, so it needs no Ref check.
  if (auto* kf = TemplateRef<engine::Button>(*this, "btn_kf"))
    kf->onClick.AddListener([] { ext::QXQuestionViewModel::Instance().Show(nullptr); });
  engine::Ref<QXCreditCardView> self(this);
  if (engine::GameObject* content = TemplateObject(*this, "BillItemContent")) {
    scrollGridVertical = content->GetComponent<QXScrollGridVertical>();
    if (auto* grid = scrollGridVertical.get())
      grid->AddCellListener([self](QXScrollGridCell& cell) {
        if (auto* v = self.get()) v->BindRow(cell);
      });
  }
  if (auto* m = mask.get()) m->SetActive(false);
  if (auto* g = guideView.get()) g->SetActive(false);
  Fill();
}

void QXCreditCardView::Fill() {
  if (const auto& card = creditCardInfo) {
    if (auto* t = labBalance.get()) t->SetText(card->amount);
    if (auto* t = labCardNumber.get()) t->SetText(card->cardNumber);
    if (auto* t = labDeadLine.get()) t->SetText("DEADLINE: " + ExpiryText(card->expiry));
    if (auto* t = labCVV.get()) t->SetText("CVV2: " + card->cvc);
  }
  // Bills are requested even without a card, since their result chooses between the guide and the
  // mask.
  LoadBills();
}

void QXCreditCardView::LoadBills() {
  engine::Ref<QXCreditCardView> self(this);
  QXWithdrawUtils::GetWithdrawRecords(
      BillCodes(),
      [self](const QXInvitationAdWithdrawRecord& records) {
        if (auto* v = self.get()) v->OnRecords(records);
      },
      nullptr, true);
}

void QXCreditCardView::OnRecords(const QXInvitationAdWithdrawRecord& records) {
  // Symbol, currency and billList must be in place before SetCellCount, because BindRow reads all
  // three when the grid binds its cells.
  symbol = records.symbol;
  currency = records.currency;
  billList = CardBills(records);
  if (auto* grid = scrollGridVertical.get()) grid->SetCellCount(static_cast<int>(billList.size()));
  // No card payment brings up the guide, with or without a card. The mask is for the remaining
  // case: payments exist but no card is held.
  if (billList.empty())
    ShowGuide();
  else if (!creditCardInfo)
    if (auto* m = mask.get()) m->SetActive(true);
}

engine::SpritePtr QXCreditCardView::StatusSprite(int transferStatus) const {
  // Held as a string_view so that the comparisons below look at the text and not at pointer
  // values.
  const std::string_view key = StatusSpriteKey(transferStatus);
  return key == "success" ? success_ : key == "fail" ? fail_ : underReview_;
}

void QXCreditCardView::BindRow(QXScrollGridCell& cell) {
  const int i = cell.index();
  // A cell whose index lies outside the current list is left as it is, which guards the access
  // below.
  if (i < 0 || i >= static_cast<int>(billList.size())) return;
  const Bill& bill = billList[static_cast<size_t>(i)];
  engine::GameObject* row = cell.gameObject();
  if (auto* t = TextOf(row, "data")) t->SetText(bill.ctime);
  if (auto* t = TextOf(row, "dollar")) t->SetText(BillAmountText(bill, symbol, currency));
  engine::GameObject* status = row->FindDeep("status");
  if (auto* image = status ? status->GetComponent<engine::Image>() : nullptr) {
    image->SetSprite(StatusSprite(bill.transferStatus));
    image->SetNativeSize();
  }
}

void QXCreditCardView::OnCardNumberClick() {
  // The number is copied from the label, so both the card and the label must exist.
  if (!creditCardInfo || !labCardNumber) return;
  PlatformUtil::GetInstance().CopyToClipBoard(labCardNumber->text());
  QXToastView::Show("Copied", false, 2);
}

// Stacks the guide above the page by sorting order. If the page's canvas has order 10, the guide
// gets 11, the card 12 and the hand 13, so the card stands out over the guide with the hand on
// top. Without a canvas on the page the base is 0.
void QXCreditCardView::ShowGuide() {
  engine::GameObject* card = cardObj.get();
  if (auto* g = guideView.get()) g->SetActive(true);
  auto* own = GetComponent<engine::Canvas>();
  const int o = own ? own->sortingOrder() : 0;
  auto raise = [](engine::GameObject* object, int order) -> engine::Canvas* {
    if (!object) return nullptr;
    auto* canvas = object->GetOrAddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    return canvas;
  };
  raise(guideCanvas.get(), o + 1);
  // Runs only while no canvas has been added. OnRecords can call ShowGuide again after a reload,
  // and a second pass would otherwise add the components and the click listener twice.
  if (card && !cardCanvas_) {
    cardCanvas_ = card->AddComponent<engine::Canvas>();
    cardRaycaster_ = card->AddComponent<engine::GraphicRaycaster>();
    cardButton_ = card->AddComponent<engine::Button>();
    engine::Ref<QXCreditCardView> self(this);
    cardButton_->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OnCardClick();
    });
  }
  // Applied on every call, also to a canvas added earlier, so the card follows the page's current
  // order.
  if (auto* c = cardCanvas_.get()) {
    c->SetOverrideSorting(true);
    c->SetSortingOrder(o + 2);
  }
  if (engine::GameObject* hand = handCanvas.get()) {
    raise(hand, o + 3);
    if (card) hand->transform().SetPosition(card->transform().position());
  }
}

// Takes back what ShowGuide added to the card. Each component is disabled before Destroy, so it
// stops acting right away whenever the removal itself takes place.
void QXCreditCardView::HideGuide() {
  if (auto* g = guideView.get()) g->SetActive(false);
  if (auto* r = cardRaycaster_.get()) {
    r->SetEnabled(false);
    engine::GameObject::Destroy(r);
  }
  if (auto* c = cardCanvas_.get()) {
    c->SetEnabled(false);
    engine::GameObject::Destroy(c);
  }
  if (auto* b = cardButton_.get()) {
    b->SetEnabled(false);
    engine::GameObject::Destroy(b);
  }
  // ShowGuide adds new components only while cardCanvas_ is empty, so the references are cleared
  // for a later showing.
  cardRaycaster_ = nullptr;
  cardCanvas_ = nullptr;
  cardButton_ = nullptr;
}

bool QXCreditCardView::GuideShown() const { return guideView && guideView->activeSelf(); }

void QXCreditCardView::OnCardClick() {
  // One envelope request, then one cash-out, at a time.
  if (requesting_ || QXWithdrawUtils::CashOutUnderWay(cashOut_.get())) return;
  // Covers the time until the envelope reply; both callbacks clear it. From then on cashOut_ is
  // what holds back further taps.
  requesting_ = true;
  QXSDKCommon::ShowLoading();
  engine::Ref<QXCreditCardView> self(this);
  ext::NoviceTaskModel::ReqNewUserEnvelope(
      [self](const ext::QXNewUserAmount& envelope) {
        QXSDKCommon::HideLoading();
        QXCreditCardView* v = self.get();
        if (!v) return;
        v->requesting_ = false;
        // For reward type 2 the guide is closed without a cash-out; every other type goes on to
        // CashOut.
        if (envelope.rewardType == 2)
          v->HideGuide();
        else
          v->CashOut(envelope);
      },
      [self](int, const std::string&) {
        QXSDKCommon::HideLoading();
        if (auto* v = self.get()) v->requesting_ = false;
      });
}

void QXCreditCardView::CashOut(const ext::QXNewUserAmount& envelope) {
  SDKExtendsReport::Report("novice_task_withdraw_click");
  // Kept in the page so that OnCardClick can ask whether this cash-out is still under way.
  cashOut_ = QXNewUserEnvelopeCashOut::Request(envelope.cash);
  engine::Ref<QXCreditCardView> self(this);
  // Copied out of the envelope, which is only a reference here, because the callback runs later.
  const bool video = envelope.video == 1;
  QXWithdrawView::ShowView(cashOut_, [self, video] {
    QXNewUserEnvelopeCashOut::Paid("novice_task_withdraw_success");
    if (QXCreditCardView* v = self.get()) {
      // Clearing the request first ends the block on taps. The reload then picks up the new
      // payment; if the list still has no card payment, OnRecords shows the guide again.
      v->cashOut_.reset();
      v->HideGuide();
      v->LoadBills();
    }
    // Outside the page check, so the video follows a successful payment even when the page is
    // gone.
    if (video) QXNewUserEnvelopeCashOut::PlayVideo();
  });
}

void QXCreditCardView::CloseView() {
  // While the page is locked a tap on close does nothing.
  if (isLockView) return;
  Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDK
