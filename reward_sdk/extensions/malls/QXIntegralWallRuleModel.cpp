/*
 * Shows a page that needs no server data: Show installs the view first, and ReqStar goes straight
 * to ShowView without running either callback.
 */
#include "reward_sdk/extensions/malls/QXIntegralWallRuleModel.h"

#include "reward_sdk/extensions/malls/QXIntegralWallRuleView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXIntegralWallRuleModel::Show(ViewListener newListener) {
  QXIntegralWallRuleView::Install();
  ShowAtOnce(ExtendsSceneType::IntegralWallRule, ExtendsSceneType::IntegralWallRule, std::move(newListener));
}

void QXIntegralWallRuleModel::ReqStar(Action, Action) { ShowView(); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
