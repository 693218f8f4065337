/*
 * Opens the answer page under the points-mall switch, registering the page's component on
 * construction.
 */
#include "reward_sdk/extensions/tasks/QXAnswerViewModel.h"

#include "reward_sdk/extensions/tasks/QXAnswerView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

QXAnswerViewModel::QXAnswerViewModel() { QXAnswerView::Install(); }

void QXAnswerViewModel::Show(ViewListener newListener) {
  ShowWith({}, ExtendsSceneType::PointsMall, ExtendsSceneType::Answer, std::move(newListener));
}

// The page has nothing to fetch, so neither callback is run.
void QXAnswerViewModel::ReqStar(Action, Action) {}

}  // namespace Drelmo::Sorvik::QXSDKExtends
