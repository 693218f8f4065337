#pragma once
#include "platform/scene/GameObject.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class InputField;
}

namespace Drelmo::Sorvik::QXSDK {

// The credit card's gift offer (common view CreditCardGiftView) for a player without an e-mail address: the claim
// turns to the e-mail panel, the bind keeps the address with the account.
// Template references: GiftView, EmailInputView (panels), btnClaim, btnBind, btnClose (buttons), emailInput.
class QXCreditCardGiftView : public QXCommonView {
 public:
  static constexpr const char* kBoundToast = "Info submitted successfully.\nPlay and watch ads for more cash.";

  engine::Ref<engine::GameObject> GiftView, EmailInputView;
  engine::Ref<engine::InputField> emailInput;

  void OnClaimClick();
  // A trimmed address of the e-mail pattern is bound (one bind at a time); another shows the EmailFail toast.
  void OnBindClick();
  void CloseView();
  bool Binding() const { return binding_; }

 protected:
  void Start() override;

 private:
  bool binding_ = false;
};

}  // namespace Drelmo::Sorvik::QXSDK
