#pragma once
#include <functional>
#include <memory>

#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/malls/QXWithdrawPage.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The contact form of a gift-card or goods claim: binds the e-mail address as the payout account of the item's
// kind, keeps it for the next form, then sends the mall's withdraw request. Template references: mail (input
// field), ok and close (buttons); name, phone, address and code are unread inputs of the template.
class QXConfirmInformationView : public QXExtendsView {
 public:
  engine::Ref<engine::InputField> mail;
  PointsMallEnum pointsMallEnum = PointsMallEnum::None;
  std::shared_ptr<QXSDK::QXWithdrawInfo> _withdrawInfo;
  std::function<void()> _withdrawSuccess;

  // Copies the pending claim from the model and pre-fills the stored address.
  void Init();
  // Checks the address, binds it, then withdraws. A tap while a bind or withdraw runs is ignored.
  void OKClick();
  void CloseView();
  static void Install();
  // The payout account kind of a tab: "goods" for Goods, else "giftcard".
  static std::string AccountKind(PointsMallEnum tab);

 protected:
  void Awake() override;

 private:
  void Unlock();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
