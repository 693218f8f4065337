#pragma once
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The daily task's introduction: its button closes it and opens the daily task. Template reference: btn.
class QXDailyTaskGuideView : public QXExtendsView {
 public:
  void OpenView();
  void CloseView();
  static void Install();

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
