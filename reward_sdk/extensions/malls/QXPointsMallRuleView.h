#pragma once
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The mall's rule page; the rules are text of its template. Template reference: close (button).
class QXPointsMallRuleView : public QXExtendsView {
 public:
  // Destroys the page unless it is locked.
  void CloseView();
  static void Install();

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
