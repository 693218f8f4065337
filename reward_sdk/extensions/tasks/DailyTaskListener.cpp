/*
 * Closes the daily task page when the opened scene shows, and asks the model to show it again on
 * destroy. A page already gone is skipped.
 */
#include "reward_sdk/extensions/tasks/DailyTaskListener.h"

#include "reward_sdk/extensions/tasks/DailyTaskModel.h"
#include "reward_sdk/extensions/tasks/QXDailyTaskView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

DailyTaskListener::DailyTaskListener(QXDailyTaskView* view) : _taskView(view) {}

void DailyTaskListener::OnShow() {
  if (QXDailyTaskView* view = _taskView.get()) view->CloseView();
}

void DailyTaskListener::OnDestroy() { DailyTaskModel::Instance().Show(nullptr); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
