#pragma once
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The reward box opened after a shake: its page opens at once while the switch is on.
class QXChristmasBoxModel : public ViewModel<QXChristmasBoxModel> {
 public:
  QXChristmasBoxModel();
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
