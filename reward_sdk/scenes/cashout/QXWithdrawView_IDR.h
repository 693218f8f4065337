#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reward_sdk/scenes/cashout/QXWithdrawPanelView.h"
#include "reward_sdk/scenes/cashout/WithdrawMembers.h"

namespace engine {
class Image;
}

namespace Drelmo::Sorvik::QXSDK {

// The IDR view: account and name inputs and the DANA/OVO toggle. Template references: accountContent,
// accountInputBg, accountSendBg, accountInput, nameInput, accountText, nameText, account_btn_ok,
// account_btn_cancel, account_btn_send, account_btn_back, btn_dana, btn_ovo, img_dana, img_ovo, img_select and
// the sprites spr_select, spr_unselect.
class QXWithdrawView_IDR : public QXWithdrawPanelView {
 public:
  using Action = std::function<void()>;
  static void ShowView(std::shared_ptr<QXWithdrawInfo> info, Action withdrawSuccess);

  void ShowAccount(const std::vector<QXAccountInfo>& accounts);
  void OnWithdrawTypeChange(const std::string& channel);
  void OnAccountOkClick();
  void OnAccountSendClick();
  void OnAccountBackClick();
  void OnDanaClick() { OnWithdrawTypeChange("DANA"); }
  void OnOvoClick() { OnWithdrawTypeChange("OVO"); }

  std::vector<QXAccountInfo> _accountInfos;
  QXAccountInfo _accountInfo;
  std::optional<size_t> listed_;  // the account in use is _accountInfos[listed_]
  // A new account this view has bound (as typed): sent again unchanged after a failed apply, it is not bound
  // a second time.
  std::optional<QXAccountInfo> bound_;
  engine::Ref<engine::InputField> accountInput, nameInput;
  engine::Ref<engine::Text> accountText, nameText;
  engine::Ref<engine::Image> img_dana, img_ovo, img_select;

 protected:
  void Awake() override;

 private:
  bool IsBound(const QXAccountInfo& account) const;
  std::string selectSprite_, unselectSprite_;
};

}  // namespace Drelmo::Sorvik::QXSDK
