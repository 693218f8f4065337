/*
 * Runs the e-wallet cash-out views of five currencies with one class, steered by a WalletMember
 * row that supplies limits, checks, channel, page names and guide steps. ShowWalletView fetches
 * the bound accounts, opens the row's view and passes the picked account to ShowEmail, which
 * confirms it or asks for a new one. If the row names a wallet app that is not installed, guide
 * panels come first, and OnApplicationFocus moves them on once it is. Sending applies straight to
 * the account in _accountInfo if it still matches the text shown, and otherwise binds first.
 */
#include "reward_sdk/scenes/cashout/QXWithdrawWalletView.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView_IDR.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

// OnePanel hides only these keys and the input and send panels, so a panel missing from this list
// would stay up beside the one shown.
constexpr const char* kGuidePanels[] = {"enterBg", "emailBg", "closeBg", "registerBg"};

}  // namespace

void QXWithdrawWalletView::ShowWalletView(const WalletMember& member, std::shared_ptr<QXWithdrawInfo> info,
                                          Action withdrawSuccess) {
  if (!info) return;
  // Only the address of the row is kept until the reply arrives, so a row passed in must outlive
  // the account request.
  const WalletMember* row = &member;
  QXWithdrawUtils::GetAccountInfo([row, info, withdrawSuccess](const std::vector<QXAccountInfo>& accounts) {
    engine::GameObject* o = SDKUIManager::Instance().ShowView(row->type, nullptr, -1);
    auto* view = o ? o->GetComponent<QXWithdrawWalletView>() : nullptr;
    if (!view || view->IsSending()) return;
    view->_withdrawInfo = info;
    view->_withdrawSuccess = withdrawSuccess;
    // Runs after request and callback are stored, because ShowEmail reports from the request.
    view->ShowEmail(row->Pick(accounts));
  });
}

// The ShowView methods of the five currencies differ only in the row they pass.
void QXWithdrawView_BRL::ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess) {
  ShowWalletView(WalletMember::BRL(), std::move(info), std::move(withdrawSuccess));
}
void QXWithdrawView_PHP::ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess) {
  ShowWalletView(WalletMember::PHP(), std::move(info), std::move(withdrawSuccess));
}
void QXWithdrawView_THB::ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess) {
  ShowWalletView(WalletMember::THB(), std::move(info), std::move(withdrawSuccess));
}
void QXWithdrawView_RUB::ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess) {
  ShowWalletView(WalletMember::RUB(), std::move(info), std::move(withdrawSuccess));
}
void QXWithdrawView_NGN::ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess) {
  ShowWalletView(WalletMember::NGN(), std::move(info), std::move(withdrawSuccess));
}

void QXWithdrawWalletView::Awake() {
  ResolvePanels("emailContent", "inputBg", "sendBg");
  emailText = Find<engine::Text>("emailText");
  emailInput = Find<engine::InputField>("emailInput");
  if (engine::InputField* input = emailInput.get()) input->characterLimit = member_.InputLimit();
  Bind("btn_ok", [this] { OnOkClick(); });
  Bind("btn_cancel", [this] { OnCancelClick(); });
  Bind("btn_send", [this] { OnSendClick(); });
  Bind("btn_back", [this] { OnBackClick(); });
  if (member_.hasReset) Bind("btn_reset", [this] { ResetAccount(); });
  // In these rows cancel opens a leave panel first, so "withdraw_quit" is reported only when the
  // player confirms there.
  if (member_.closePanel) {
    Bind("btn_close_ok", [this] {
      if (_withdrawInfo) QXSDKExtends::SDKExtendsReport::Report("withdraw_quit", QXWithdrawUtils::ReportValues(*_withdrawInfo));
      CloseView();
    });
    Bind("btn_close_cancel", [this] {
      // Staying leads to the input panel, because the panel that was up before is not remembered.
      OnePanel(inputBg_.get());
    });
  }
  // The handler keeps a reference to the step inside member_.guide, so the guide list must not
  // change once the buttons are bound.
  for (const GuideStep& step : member_.guide) Bind(step.button.c_str(), [this, &step] { Guide(step); });
}

// A key the template lacks is skipped, so callers need not know which panels a currency has.
void QXWithdrawWalletView::Panel(const char* key, bool on) {
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (engine::GameObject* o = refs ? refs->GetObject(key) : nullptr) o->SetActive(on);
}

// Passing null hides every panel handled here, as ShowEmail does before it chooses one.
void QXWithdrawWalletView::OnePanel(engine::GameObject* shown) {
  auto* refs = GetComponent<engine::ReferenceCollector>();
  for (const char* key : kGuidePanels)
    if (engine::GameObject* o = refs ? refs->GetObject(key) : nullptr) o->SetActive(o == shown);
  SetActive(inputBg_.get(), inputBg_.get() == shown);
  SetActive(sendBg_.get(), sendBg_.get() == shown);
}

void QXWithdrawWalletView::ReportPage(const std::string& page) {
  // A row without a page prefix reports no pages, which lets callers report without asking.
  if (!member_.pagePrefix.empty()) QXSDKExtends::SDKExtendsReport::Report(member_.PageEvent(page));
}

void QXWithdrawWalletView::ShowEmail(const std::optional<QXAccountInfo>& account) {
  // Clears what an earlier opening may have left up, such as the leave panel.
  if (member_.closePanel) OnePanel(nullptr);
  const std::string payee = account ? account->exts.payeeAccount : "";
  // An account with an empty payeeAccount is treated like no account at all.
  if (payee.empty()) {
    _accountInfo.reset();
    if (_withdrawInfo) QXSDKExtends::SDKExtendsReport::Report("withdraw_show", QXWithdrawUtils::ReportValues(*_withdrawInfo));
    // With a wallet app in the row, the player goes to the input (page "email") if it is
    // installed, else to the first guide panel (page "account1"). Rows without one go straight to
    // the input.
    if (!member_.walletApp.empty()) {
      if (PlatformUtil::GetInstance().IsInstalled(member_.walletApp)) {
        SetActive(inputBg_.get(), true);
        ReportPage("email");
      } else {
        Panel("enterBg", true);
        ReportPage("account1");
      }
    } else {
      InputState();
    }
    if (member_.hasReset) Panel("btn_reset", false);
  } else {
    _accountInfo = account;
    SetText(emailText.get(), payee);
    ConfirmState();
    ShowNativeAd();
    ReportPage("email_success");
    // Reset is offered only for a known account, since it exists to edit that address.
    if (member_.hasReset) Panel("btn_reset", true);
  }
  ShowContent();
}

void QXWithdrawWalletView::OnOkClick() {
  const std::string text = Trimmed(emailInput.get());
  // The row decides what is valid and also which of the two messages a rejected text gets.
  if (!member_.Accepts(text)) {
    if (member_.emailFailToast) QXToastView::ShowEmailFail();
    else ShowInvalidAccountFormat();
    return;
  }
  // OnSendClick reads the account back from this text, so it must be set before the player can
  // confirm.
  SetText(emailText.get(), text);
  ConfirmState();
  ReportPage("email_success");
}

void QXWithdrawWalletView::OnSendClick() {
  if (!_withdrawInfo || !BeginSend()) return;
  const std::string shown = emailText ? emailText->text() : "";
  // The known account is used only while it matches the text shown. If the player resets it and
  // enters another address, the new one is bound first.
  if (member_.KnownAccountHolds(_accountInfo, shown)) {
    ApplyTo(_accountInfo->withdrawType);
    return;
  }
  QXAccountInfo fresh{member_.newChannel, QXWithdrawUserInfo{"", shown}};
  BindThenApply(
      fresh,
      [fresh](QXWithdrawPanelView& v) {
        auto& view = static_cast<QXWithdrawWalletView&>(v);
        view.ConfirmState();
        // Remembering the new account lets a retry after a failed apply go straight to ApplyTo,
        // without a second binding.
        view._accountInfo = fresh;
      },
      [](QXWithdrawPanelView& v) { static_cast<QXWithdrawWalletView&>(v).OnBackClick(); });
}

// Back returns to the input only while no account is known; after a successful binding it closes
// the view.
void QXWithdrawWalletView::OnBackClick() {
  if (!_accountInfo || _accountInfo->exts.payeeAccount.empty())
    InputState();
  else
    CloseView();
}

void QXWithdrawWalletView::OnCancelClick() {
  if (member_.closePanel) {
    // The leave panel replaces whichever panel was up (guide, input or confirm).
    OnePanel(Object("closeBg"));
    ReportPage("close");
    return;
  }
  if (_withdrawInfo) QXSDKExtends::SDKExtendsReport::Report("withdraw_quit", QXWithdrawUtils::ReportValues(*_withdrawInfo));
  CloseView();
}

// Only the input is refilled; _accountInfo stays, so confirming the same address again needs no
// new binding.
void QXWithdrawWalletView::ResetAccount() {
  if (engine::InputField* input = emailInput.get())
    input->SetText(_accountInfo ? _accountInfo->exts.payeeAccount : "");
  InputState();
}

void QXWithdrawWalletView::OpenMarket() {
  // Reported before the link opens, since opening it may take the player out of the app.
  if (!member_.linkEvent.empty()) QXSDKExtends::SDKExtendsReport::Report(member_.linkEvent);
  const std::string url = engine::Settings::GetString(member_.linkSetting);
  // An empty setting and a link the device refuses end the same way: a warning that names the
  // setting, with nothing shown to the player.
  if (url.empty() || !engine::Device::OpenURL(url))
    engine::log::Warning("wallet link not opened (setting " + member_.linkSetting + ")");
}

// Carries out one guide button from its data. The two reportFirst tests are opposites, so the
// reports go out exactly once, either before the link and the panel change or after them.
void QXWithdrawWalletView::Guide(const GuideStep& step) {
  auto report = [&] {
    for (const std::string& page : step.pages) ReportPage(page);
    for (const std::string& event : step.events) QXSDKExtends::SDKExtendsReport::Report(event);
  };
  if (step.reportFirst) report();
  if (step.openLink) OpenMarket();
  if (!step.hide.empty()) Panel(step.hide.c_str(), false);
  // Showing comes after hiding, so a step that names the same panel for both leaves it visible.
  if (!step.show.empty()) Panel(step.show.c_str(), true);
  if (!step.reportFirst) report();
}

void QXWithdrawWalletView::OnApplicationFocus(bool focused) {
  // Only a return to the app counts, and only for rows with a wallet app whose view is not locked.
  if (!focused || member_.walletApp.empty() || isLockView) return;
  auto* refs = GetComponent<engine::ReferenceCollector>();
  engine::GameObject* enter = refs ? refs->GetObject("enterBg") : nullptr;
  engine::GameObject* email = refs ? refs->GetObject("emailBg") : nullptr;
  // Nothing is advanced unless a guide panel is up, so a player already at the input or confirm
  // panel is not moved.
  if (!IsActive(enter) && !IsActive(email)) return;
  if (!PlatformUtil::GetInstance().IsInstalled(member_.walletApp)) return;
  // Each return moves one step. From enterBg the first leads to emailBg (page "account2"), and the
  // next leads to the input (page "email").
  if (IsActive(enter)) {
    enter->SetActive(false);
    SetActive(email, true);
    ReportPage("account2");
  } else {
    email->SetActive(false);
    SetActive(inputBg_.get(), true);
    ReportPage("email");
  }
}

// ---- registration ------------------------------------------------------------------------------------------

void InstallWithdrawViews() {
  using QXSDKExtends::RegisterViewComponent;
  // Must run before the first cash-out: the ShowView methods look these components up with
  // GetComponent and quietly give up when there is none.
  RegisterViewComponent<QXWithdrawView>("QXWithdrawView");
  RegisterViewComponent<QXWithdrawView_IDR>("QXWithdrawView_IDR");
  RegisterViewComponent<QXWithdrawView_BRL>("QXWithdrawView_BRL");
  RegisterViewComponent<QXWithdrawView_THB>("QXWithdrawView_THB");
  RegisterViewComponent<QXWithdrawView_RUB>("QXWithdrawView_RUB");
  RegisterViewComponent<QXWithdrawView_NGN>("QXWithdrawView_NGN");
  RegisterViewComponent<QXWithdrawView_PHP>("QXWithdrawView_PHP");
}

}  // namespace Drelmo::Sorvik::QXSDK
