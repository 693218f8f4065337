/*
 * Hands its base class two numbered, translated rule lines through the Texts override; Install
 * registers the component on its first call and does nothing on later ones.
 */
#include "reward_sdk/extensions/malls/QXIntegralWallRuleView.h"

#include "frame/language/LanguagesTool.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXIntegralWallRuleView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXIntegralWallRuleView>("QXIntegralWallRuleView");
}

std::vector<std::string> QXIntegralWallRuleView::Texts() const {
  return {"1." + LanguagesTool::Ins().GetTextByKey("IntegralWallRule0"),
          "2." + LanguagesTool::Ins().GetTextByKey("IntegralWallRule1")};
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
