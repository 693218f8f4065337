/*
 * Opens the bonus pool's rule page directly, after making sure its view component is registered.
 */
#include "reward_sdk/extensions/malls/QXBonusPoolRuleModel.h"

#include "reward_sdk/extensions/malls/QXBonusPoolRuleView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXBonusPoolRuleModel::Show(ViewListener newListener) {
  QXBonusPoolRuleView::Install();
  ShowAtOnce(ExtendsSceneType::BonusPoolRule, ExtendsSceneType::BonusPoolRule, std::move(newListener));
}

// The amount is stored before opening because the page's Awake reads it for the rule text.
void QXBonusPoolRuleModel::Show(double amount, ViewListener newListener) {
  minAmount = amount;
  Show(std::move(newListener));
}

void QXBonusPoolRuleModel::ReqStar(Action, Action) { ShowView(); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
