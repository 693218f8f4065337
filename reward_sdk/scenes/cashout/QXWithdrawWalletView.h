#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reward_sdk/scenes/cashout/QXWithdrawPanelView.h"
#include "reward_sdk/scenes/cashout/WithdrawMembers.h"

namespace Drelmo::Sorvik::QXSDK {

// The single-account e-wallet withdraw view, one flow for BRL, PHP, THB, RUB and NGN; what differs is the
// member's row (WalletMember). Template references: emailContent, inputBg, sendBg, btn_ok, btn_cancel,
// btn_send, btn_back, emailText, emailInput; BRL and PHP add enterBg, emailBg, closeBg (BRL registerBg) and the
// guide buttons, RUB btn_reset.
class QXWithdrawWalletView : public QXWithdrawPanelView {
 public:
  using Action = std::function<void()>;

  // Fetches the bound accounts, opens the member's view and fills it; nothing opens when the list fails.
  static void ShowWalletView(const WalletMember& member, std::shared_ptr<QXWithdrawInfo> info,
                             Action withdrawSuccess);

  void ShowEmail(const std::optional<QXAccountInfo>& account);
  void OnOkClick();
  void OnSendClick();
  void OnBackClick();
  void OnCancelClick();
  void ResetAccount();
  void OpenMarket();

  std::optional<QXAccountInfo> _accountInfo;
  engine::Ref<engine::Text> emailText;
  engine::Ref<engine::InputField> emailInput;

 protected:
  explicit QXWithdrawWalletView(const WalletMember& member) : member_(member) {}
  void Awake() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void ReportPage(const std::string& page);
  void Guide(const GuideStep& step);
  void Panel(const char* key, bool on);
  // Shows `shown` (null: none) and hides every other panel of the view.
  void OnePanel(engine::GameObject* shown);

  const WalletMember& member_;
};

class QXWithdrawView_BRL : public QXWithdrawWalletView {
 public:
  QXWithdrawView_BRL() : QXWithdrawWalletView(WalletMember::BRL()) {}
  static void ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess);
};
class QXWithdrawView_PHP : public QXWithdrawWalletView {
 public:
  QXWithdrawView_PHP() : QXWithdrawWalletView(WalletMember::PHP()) {}
  static void ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess);
};
class QXWithdrawView_THB : public QXWithdrawWalletView {
 public:
  QXWithdrawView_THB() : QXWithdrawWalletView(WalletMember::THB()) {}
  static void ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess);
};
class QXWithdrawView_RUB : public QXWithdrawWalletView {
 public:
  QXWithdrawView_RUB() : QXWithdrawWalletView(WalletMember::RUB()) {}
  static void ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess);
};
class QXWithdrawView_NGN : public QXWithdrawWalletView {
 public:
  QXWithdrawView_NGN() : QXWithdrawWalletView(WalletMember::NGN()) {}
  static void ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess);
};

// Registers the withdraw views' components for the templates.
void InstallWithdrawViews();

}  // namespace Drelmo::Sorvik::QXSDK
