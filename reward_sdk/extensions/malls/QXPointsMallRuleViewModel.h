#pragma once
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The mall's rule page (static text), opened at once by both malls' rule buttons.
class QXPointsMallRuleViewModel : public ViewModel<QXPointsMallRuleViewModel> {
 public:
  QXPointsMallRuleViewModel();
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
