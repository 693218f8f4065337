/*
 * Runs the IDR cash-out view, where the player gives an account and a name and chooses DANA or
 * OVO. ShowView fetches the bound accounts first, and ShowAccount either confirms the one
 * IdrRules::Pick selects or asks for a new one. OnAccountOkClick checks the input and moves it to
 * _accountInfo, from which OnAccountSendClick applies, binding first when the account is new.
 * listed_ marks an account that came from the fetched list, and bound_ remembers one this view has
 * bound itself.
 */
#include "reward_sdk/scenes/cashout/QXWithdrawView_IDR.h"

#include <algorithm>

#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"

namespace Drelmo::Sorvik::QXSDK {

void QXWithdrawView_IDR::ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess) {
  if (!info) return;
  // The view opens only inside the reply, so a failed account request opens nothing.
  QXWithdrawUtils::GetAccountInfo([info, withdrawSuccess](const std::vector<QXAccountInfo>& accounts) {
    engine::GameObject* o = SDKUIManager::Instance().ShowView(SceneCommonType::Withdraw_IDR, nullptr, -1);
    auto* view = o ? o->GetComponent<QXWithdrawView_IDR>() : nullptr;
    // A view that is still sending keeps its own request and callback; the new request is dropped.
    if (!view || view->IsSending()) return;
    view->_withdrawInfo = info;
    view->_withdrawSuccess = withdrawSuccess;
    view->ShowAccount(accounts);
  });
}

void QXWithdrawView_IDR::Awake() {
  ResolvePanels("accountContent", "accountInputBg", "accountSendBg");
  accountInput = Find<engine::InputField>("accountInput");
  nameInput = Find<engine::InputField>("nameInput");
  accountText = Find<engine::Text>("accountText");
  nameText = Find<engine::Text>("nameText");
  img_dana = Find<engine::Image>("img_dana");
  img_ovo = Find<engine::Image>("img_ovo");
  img_select = Find<engine::Image>("img_select");
  if (auto* refs = GetComponent<engine::ReferenceCollector>()) {
    selectSprite_ = refs->GetResource("spr_select");
    unselectSprite_ = refs->GetResource("spr_unselect");
  }
  // An account may fit either of two patterns, so the field allows the longer one: limits of 12
  // and 15 would give 15. The real check waits for OnAccountOkClick.
  if (engine::InputField* a = accountInput.get())
    a->characterLimit = std::max(WithdrawPatterns::IdrAccount1().InputLimit(), WithdrawPatterns::IdrAccount2().InputLimit());
  if (engine::InputField* n = nameInput.get()) n->characterLimit = WithdrawPatterns::IdrName().InputLimit();
  Bind("account_btn_ok", [this] { OnAccountOkClick(); });
  Bind("account_btn_cancel", [this] {
    if (_withdrawInfo) QXSDKExtends::SDKExtendsReport::Report("withdraw_quit", QXWithdrawUtils::ReportValues(*_withdrawInfo));
    CloseView();
  });
  Bind("account_btn_send", [this] { OnAccountSendClick(); });
  Bind("account_btn_back", [this] { OnAccountBackClick(); });
  Bind("btn_dana", [this] { OnDanaClick(); });
  Bind("btn_ovo", [this] { OnOvoClick(); });
}

void QXWithdrawView_IDR::ShowAccount(const std::vector<QXAccountInfo>& accounts) {
  _accountInfos = accounts;
  // listed_ is an index into _accountInfos, so the list is copied first and must not be reordered
  // while the index is in use.
  listed_ = IdrRules::Pick(_accountInfos);
  if (listed_) {
    _accountInfo = _accountInfos[*listed_];
    ConfirmState();
    SetText(accountText.get(), _accountInfo.exts.payeeAccount);
    SetText(nameText.get(), _accountInfo.exts.payeeName);
    ShowNativeAd();
  } else {
    InputState();
    // Starts a new account on DANA with empty payee data, so nothing of an earlier account is
    // carried over.
    _accountInfo = QXAccountInfo{"DANA", {}};
    if (_withdrawInfo) QXSDKExtends::SDKExtendsReport::Report("withdraw_show", QXWithdrawUtils::ReportValues(*_withdrawInfo));
  }
  // Needed in both cases, as it draws the toggle for the channel just set.
  OnWithdrawTypeChange(_accountInfo.withdrawType);
  ShowContent();
}

void QXWithdrawView_IDR::OnWithdrawTypeChange(const std::string& channel) {
  _accountInfo.withdrawType = channel;
  // The listed copy is kept in step with _accountInfo, whose channel is the one OnAccountSendClick
  // applies to.
  if (listed_) _accountInfos[*listed_].withdrawType = channel;
  // A channel other than OVO and DANA is still stored above, but the pictures stay as they are.
  engine::Image* chosen = channel == "OVO" ? img_ovo.get() : channel == "DANA" ? img_dana.get() : nullptr;
  if (!chosen) return;
  engine::Image* other = chosen == img_ovo.get() ? img_dana.get() : img_ovo.get();
  if (!selectSprite_.empty()) chosen->SetSprite(engine::Sprites::Load(selectSprite_));
  if (other && !unselectSprite_.empty()) other->SetSprite(engine::Sprites::Load(unselectSprite_));
  // img_select copies the picture of the chosen mark's parent object; if that parent has no Image,
  // the old picture stays.
  engine::GameObject* parent = chosen->gameObject()->parent();
  auto* parentImage = parent ? parent->GetComponent<engine::Image>() : nullptr;
  if (img_select && parentImage) img_select->SetSprite(parentImage->sprite());
}

void QXWithdrawView_IDR::OnAccountOkClick() {
  const std::string account = Trimmed(accountInput.get());
  const std::string name = Trimmed(nameInput.get());
  // The account is checked before the name, so when both are wrong only the account message
  // appears.
  if (!IdrRules::AccountAccepted(account)) {
    ShowInvalidAccountFormat();
    return;
  }
  if (!IdrRules::NameAccepted(name)) {
    ShowInvalidNameFormat();
    return;
  }
  SetText(accountText.get(), account);
  SetText(nameText.get(), name);
  // The texts above are only for display; the binding is built from _accountInfo, so both must be
  // set.
  _accountInfo.exts.payeeAccount = account;
  _accountInfo.exts.payeeName = name;
  ConfirmState();
}

void QXWithdrawView_IDR::OnAccountSendClick() {
  if (!_withdrawInfo || !BeginSend()) return;
  // A listed account, or one this view has already bound unchanged, needs no second binding.
  if (listed_ || IsBound(_accountInfo)) {
    ApplyTo(_accountInfo.withdrawType);
    return;
  }
  QXAccountInfo bound = _accountInfo;
  bound.exts.payeeAccount = IdrRules::BoundNumber(bound.withdrawType, bound.exts.payeeAccount);
  // The server gets the number as BoundNumber gives it, while the typed form is remembered.
  // IsBound compares with _accountInfo, which holds the typed form, so a converted number might
  // not match on a retry.
  QXAccountInfo typed = _accountInfo;
  BindThenApply(
      bound, [typed](QXWithdrawPanelView& v) { static_cast<QXWithdrawView_IDR&>(v).bound_ = typed; },
      [](QXWithdrawPanelView& v) { static_cast<QXWithdrawView_IDR&>(v).OnAccountBackClick(); });
}

// All three values must match. After binding under DANA, switching to OVO with the same number and
// name counts as a new account and is bound again.
bool QXWithdrawView_IDR::IsBound(const QXAccountInfo& account) const {
  return bound_ && bound_->withdrawType == account.withdrawType &&
         bound_->exts.payeeAccount == account.exts.payeeAccount && bound_->exts.payeeName == account.exts.payeeName;
}

// A listed account can't be edited here, so back closes the view. A new one returns to the input
// with the last accepted values filled in.
void QXWithdrawView_IDR::OnAccountBackClick() {
  if (listed_) {
    CloseView();
    return;
  }
  InputState();
  if (engine::InputField* a = accountInput.get()) a->SetText(_accountInfo.exts.payeeAccount);
  if (engine::InputField* n = nameInput.get()) n->SetText(_accountInfo.exts.payeeName);
  SetText(accountText.get(), _accountInfo.exts.payeeAccount);
  SetText(nameText.get(), _accountInfo.exts.payeeName);
  // Redraws the toggle so that it agrees with the channel kept in _accountInfo.
  OnWithdrawTypeChange(_accountInfo.withdrawType);
}

}  // namespace Drelmo::Sorvik::QXSDK
