#pragma once
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
}

namespace Drelmo::Sorvik::QXSDK {

// The virtual credit card (common view CreditCard): for now only the page with its close button.
class QXCreditCardView : public QXCommonView {
 public:
  static void ShowView();
  void CloseView() { Destroy(); }

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDK
