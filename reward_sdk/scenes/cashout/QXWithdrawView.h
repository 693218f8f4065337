#pragma once
#include <functional>
#include <memory>
#include <string>

#include "reward_sdk/scenes/cashout/QXWithdrawPanelView.h"

namespace engine {
class Image;
}

namespace Drelmo::Sorvik::QXSDK {

// The one cash-out entry point (the currency dispatch) and the e-mail withdraw view (common view Withdraw): the
// player binds an e-mail address once, then confirms the withdrawal.
// Template references: emailContent, inputBg, sendBg, intPutWithdrawType, sendWithdrawType (images), btn_ok,
// btn_cancel, btn_send, btn_back, emailText (text), emailInput (input field).
class QXWithdrawView : public QXWithdrawPanelView {
 public:
  using Action = std::function<void()>;

  // Completes an invitation request from the option list, then dispatches on the player's currency. A caller is
  // never told about a failure: withdrawSuccess simply does not run.
  static void ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess);
  static void ShowViewByCountry(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess);
  static void ShowEmailView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess);

  // The account service's e-mail binding. On code 0 the address is kept in the login record (memory only),
  // "email_send" is reported with pageName and success runs; otherwise the loading overlay is hidden, the
  // EmailFail or NetworkError toast shown and failed runs.
  static void BindEmail(const std::string& email, const std::string& pageName, Action success, Action failed);
  // The account's stored address ("" without a login).
  static std::string StoredEmail();

  void ShowEmail();
  void ShowWithdrawType();
  void OnOkClick();
  void OnSendClick();
  void OnBackClick();

  engine::Ref<engine::Image> intPutWithdrawType, sendWithdrawType;
  engine::Ref<engine::Text> emailText;
  engine::Ref<engine::InputField> emailInput;

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDK
