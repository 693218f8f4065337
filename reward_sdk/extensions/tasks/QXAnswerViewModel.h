#pragma once
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The answer page's model: opens the page at once behind the points-mall switch.
class QXAnswerViewModel : public ViewModel<QXAnswerViewModel> {
 public:
  QXAnswerViewModel();
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
