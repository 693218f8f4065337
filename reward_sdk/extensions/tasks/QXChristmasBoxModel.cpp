/*
 * Opens the Christmas reward box without a request of its own, registering the page's component on
 * construction.
 */
#include "reward_sdk/extensions/tasks/QXChristmasBoxModel.h"

#include "reward_sdk/extensions/tasks/QXChristmasBoxView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

QXChristmasBoxModel::QXChristmasBoxModel() { QXChristmasBoxView::Install(); }

void QXChristmasBoxModel::Show(ViewListener newListener) {
  ShowAtOnce(ExtendsSceneType::ChristmasReward, ExtendsSceneType::ChristmasReward, std::move(newListener));
}

// There is nothing to wait for: the page opens directly and both callbacks are ignored.
void QXChristmasBoxModel::ReqStar(Action, Action) { ShowView(); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
