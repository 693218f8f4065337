/*
 * Opens the rule page with no request: ReqStar ignores both callbacks and shows the view directly,
 * since the page needs no fetched data.
 */
#include "reward_sdk/extensions/malls/QXPointsMallRuleViewModel.h"

#include "reward_sdk/extensions/malls/QXPointsMallRuleView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

QXPointsMallRuleViewModel::QXPointsMallRuleViewModel() { QXPointsMallRuleView::Install(); }

void QXPointsMallRuleViewModel::Show(ViewListener l) {
  ShowAtOnce(ExtendsSceneType::PointsMallRule, ExtendsSceneType::PointsMallRule, std::move(l));
}

void QXPointsMallRuleViewModel::ReqStar(Action, Action) { ShowView(); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
