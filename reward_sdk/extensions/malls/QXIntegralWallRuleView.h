#pragma once
#include "reward_sdk/extensions/tasks/QXRuleTextView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The offer wall's rules: des0 "1." + IntegralWallRule0, des1 "2." + IntegralWallRule1.
class QXIntegralWallRuleView : public QXRuleTextView {
 public:
  static void Install();

 protected:
  std::vector<std::string> Texts() const override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
