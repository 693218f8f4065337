/*
 * Routes a cash-out request to the view for the player's currency and runs the view that uses an
 * e-mail address as the payout account. ShowView completes an invitation request from the option
 * list, ShowViewByCountry picks the view, and ShowEmailView hands request and callback to the
 * e-mail view. The address in the login record is the shared state: BindEmail writes it, and the
 * view reads it through StoredEmail to choose between input and confirmation. Login data must
 * therefore be there before a request is dispatched.
 */
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

#include <algorithm>
#include <cctype>

#include "frame/resources/LoadUtils.h"
#include "platform/log/Log.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView_IDR.h"
#include "reward_sdk/scenes/cashout/QXWithdrawWalletView.h"
#include "reward_sdk/scenes/cashout/WithdrawMembers.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

// The cast to unsigned char is needed because toupper is undefined for negative char values.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Both failure paths of BindEmail log through here, so the reply text passes MaskBody in one
// place.
void LogBindEmailFailure(const std::string& text) {
  engine::log::Debug("<color=#FF0000>发送邮箱失败</color> 返回结果=" + SDKTool::MaskBody(text));
}

}  // namespace

// ---- dispatch ----------------------------------------------------------------------------------------------

void QXWithdrawView::ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess) {
  if (!info) return;
  // Only an invitation request gets its amount and id here; the other types are dispatched with
  // what the caller has set.
  if (info->type != QXWithdrawType::invitation) {
    ShowViewByCountry(std::move(info), std::move(withdrawSuccess));
    return;
  }
  // The reply comes after this method has returned, so the callback holds its own share of the
  // request.
  QXWithdrawUtils::GetWithDrawList(
      [info, withdrawSuccess](const std::vector<YRData_WithdrawInfo>& list) {
        auto entry = std::find_if(list.begin(), list.end(),
                                  [](const YRData_WithdrawInfo& e) { return e.businessCode == "invitation"; });
        if (entry != list.end()) {
          // The first option with status 1 wins, in list order: with statuses 0, 1, 1 the second
          // option is taken.
          auto option = std::find_if(entry->amounts.begin(), entry->amounts.end(),
                                     [](const WithdrawAmount& a) { return a.status == 1; });
          if (option != entry->amounts.end()) {
            // This writes into the shared request itself, so the caller's pointer sees the chosen
            // amount and id too.
            info->amount = option->amount;
            info->id = option->id;
            ShowViewByCountry(info, withdrawSuccess);
            return;
          }
        }
        // Reached when the list has no invitation entry and also when none of its options has
        // status 1.
        QXToastView::ShowWithdrawLimit();
      },
      [](const std::string&) { QXToastView::ShowNetworkError(); });
}

void QXWithdrawView::ShowViewByCountry(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess) {
  if (!info) return;
  // The currency is read through loginInfo, so a missing login ends here with a log line and no
  // toast.
  if (!FrameConst::loginInfo) {
    engine::log::Error("withdraw before login: no currency to choose a withdraw view");
    return;
  }
  const std::string currency = Upper(FrameConst::loginInfo->accountDto.currency);
  if (currency == "IDR") return QXWithdrawView_IDR::ShowView(info, withdrawSuccess);
  if (currency == "BRL") return QXWithdrawView_BRL::ShowView(info, withdrawSuccess);
  if (currency == "THB") return QXWithdrawView_THB::ShowView(info, withdrawSuccess);
  if (currency == "RUB") return QXWithdrawView_RUB::ShowView(info, withdrawSuccess);
  if (currency == "NGN") return QXWithdrawView_NGN::ShowView(info, withdrawSuccess);
  if (currency == "PHP") return QXWithdrawView_PHP::ShowView(info, withdrawSuccess);
  if (currency == "USD") {
    // Checked before withdrawType is rewritten and loading is shown, so a second tap leaves the
    // request and the overlay of the running apply alone.
    if (QXWithdrawUtils::IsApplying(info.get())) {
      engine::log::Debug("<color=#FF0000>提现失败</color> 返回结果=an apply of this request is in flight; refused");
      return;
    }
    // USD opens no view in which a channel could be chosen, so the channel is fixed here, before
    // Withdraw reads the request.
    info->withdrawType = "CreditCard";
    QXSDKCommon::ShowLoading();
    QXWithdrawUtils::Withdraw(info, [withdrawSuccess](bool ok) {
      if (ok && withdrawSuccess) withdrawSuccess();
    });
    return;
  }
  // Any currency not matched above ends here, an empty one included: "EUR" gets the e-mail view.
  ShowEmailView(info, withdrawSuccess);
}

void QXWithdrawView::ShowEmailView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess) {
  engine::GameObject* o = SDKUIManager::Instance().ShowView(SceneCommonType::Withdraw, nullptr, -1);
  auto* view = o ? o->GetComponent<QXWithdrawView>() : nullptr;
  if (!view) return;
  if (view->IsSending()) return;  // a send of the open view is running; its request stays
  view->_withdrawInfo = std::move(info);
  view->_withdrawSuccess = std::move(withdrawSuccess);
  // Runs last because it reads the request just stored, for the report and the icon.
  view->ShowEmail();
}

// ---- e-mail binding --------------------------------------------------------------------------------------------

std::string QXWithdrawView::StoredEmail() {
  return FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.email : "";
}

// Both failure paths hide the loading overlay; success leaves it to the callback, which may go on
// to apply.
void QXWithdrawView::BindEmail(const std::string& email, const std::string& pageName, Action success,
                               Action failed) {
  // One handler serves both outcomes, with transportOk telling them apart. It captures by value
  // because it runs after BindEmail has returned.
  auto done = [email, pageName, success, failed](bool transportOk, const std::string& text) {
    if (!transportOk) {
      LogBindEmailFailure(text);
      QXSDKCommon::HideLoading();
      QXToastView::ShowNetworkError();
      if (failed) failed();
      return;
    }
    auto envelope = SDKTool::ParseEnvelope(text);
    // A reply that can't be parsed counts as a refusal without a msg, so the EmailFail toast is
    // shown for it.
    if (!envelope || envelope->code != 0) {
      QXSDKCommon::HideLoading();
      LogBindEmailFailure(envelope ? envelope->msg : text);
      QXWithdrawUtils::ShowRefusal(envelope ? envelope->msg : "", QXWithdrawUtils::Toast::EmailFail);
      if (failed) failed();
      return;
    }
    // The address is stored before success runs, so a later send finds it through StoredEmail and
    // does not bind again.
    if (FrameConst::loginInfo) FrameConst::loginInfo->accountDto.email = email;
    QXSDKExtends::SDKExtendsReport::Report("email_send", QXSDKExtends::SDKExtendsReport::Values{{"page_name", pageName}});
    if (success) success();
  };
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::AccountServerHost() + "/api/account/bindEmail", QXWithdrawUtils::BindEmailBody(email),
      [done](const std::string& t) { done(true, t); }, [done](const std::string& t) { done(false, t); }));
}

// ---- the e-mail view ---------------------------------------------------------------------------------------

void QXWithdrawView::Awake() {
  ResolvePanels("emailContent", "inputBg", "sendBg");
  intPutWithdrawType = Find<engine::Image>("intPutWithdrawType");
  sendWithdrawType = Find<engine::Image>("sendWithdrawType");
  emailText = Find<engine::Text>("emailText");
  emailInput = Find<engine::InputField>("emailInput");
  // The limit comes from the same pattern that OnOkClick matches against, so the field and the
  // check stay in step.
  if (engine::InputField* input = emailInput.get()) input->characterLimit = WithdrawPatterns::Email().InputLimit();
  Bind("btn_ok", [this] { OnOkClick(); });
  Bind("btn_cancel", [this] { CloseView(); });
  Bind("btn_send", [this] { OnSendClick(); });
  Bind("btn_back", [this] { OnBackClick(); });
}

void QXWithdrawView::ShowEmail() {
  const std::string stored = StoredEmail();
  if (stored.empty()) {
    InputState();
    // Reported only when the player still has to enter an address; with a stored one the confirm
    // panel and the native ad come up instead.
    if (_withdrawInfo) QXSDKExtends::SDKExtendsReport::Report("withdraw_show", QXWithdrawUtils::ReportValues(*_withdrawInfo));
  } else {
    SetText(emailText.get(), stored);
    ConfirmState();
    ShowNativeAd();
  }
  ShowContent();
  ShowWithdrawType();
}

void QXWithdrawView::ShowWithdrawType() {
  const std::string icon = _withdrawInfo ? _withdrawInfo->payIcon.value_or("") : "";
  // Both icons stay invisible until the picture has loaded, and for good when the request has no
  // icon.
  for (engine::Image* image : {intPutWithdrawType.get(), sendWithdrawType.get()})
    if (image) image->SetAlpha(0);
  if (icon.empty()) return;
  // The load may finish after the view is gone, so the callback keeps a Ref and checks it.
  engine::Ref<QXWithdrawView> self(this);
  LoadUtils::SetImage(icon, intPutWithdrawType.get(), "", [self, icon] {
    QXWithdrawView* v = self.get();
    if (!v) return;
    LoadUtils::SetImage(icon, v->sendWithdrawType.get(), "");
    for (engine::Image* image : {v->intPutWithdrawType.get(), v->sendWithdrawType.get()})
      if (image) image->SetColor(engine::Color::White());
  });
}

void QXWithdrawView::OnOkClick() {
  const std::string text = Trimmed(emailInput.get());
  if (!WithdrawPatterns::Email().Matches(text)) {
    QXToastView::ShowEmailFail();
    return;
  }
  // OnSendClick takes the address from this text, not from the input field, so it must hold the
  // trimmed, accepted value before the confirm panel shows.
  SetText(emailText.get(), text);
  ConfirmState();
}

void QXWithdrawView::OnSendClick() {
  // The request is tested first, so BeginSend is not called when there is nothing to send.
  if (!_withdrawInfo || !BeginSend()) return;
  // A stored address is already bound. A retry after a failed apply also comes this way, since the
  // first send has stored the address.
  if (!StoredEmail().empty()) {
    Apply();
    return;
  }
  const std::string email = emailText ? emailText->text() : "";
  // If the view is gone when the binding succeeds, the address stays stored but no apply is
  // started.
  engine::Ref<QXWithdrawView> self(this);
  auto bound = [self] {
    if (QXWithdrawView* v = self.get()) {
      v->ConfirmState();
      v->Apply();
    }
  };
  BindEmail(email, WithdrawTypeName(_withdrawInfo->type), bound, Unlocked(nullptr));
}

// Without a stored address the player returns to the input to correct it. With one there is
// nothing left to edit, so the view closes, even if the address was bound a moment ago.
void QXWithdrawView::OnBackClick() {
  if (StoredEmail().empty())
    InputState();
  else
    CloseView();
}

}  // namespace Drelmo::Sorvik::QXSDK
