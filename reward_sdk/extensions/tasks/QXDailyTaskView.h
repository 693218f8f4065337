#pragma once
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/tasks/DailyTaskRecords.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDKExtends {

// The daily task: the tasks of the day with their claims, and the score bar whose reached steps cash out once.
// Template references: closeBtn, btn_credit (buttons), remainDaysText (text), progress (filled image),
// lineItemContent (the bar; its first child stays), lineItem (step resource), taskItemContent (the rows; its
// first child stays), taskItem (row resource).
class TaskItem;

class QXDailyTaskView : public QXExtendsView {
 public:
  // Length of the bar the steps are spread on.
  static constexpr float kBarWidth = 550;

  YRData_DailyTask _taskInfo;

  void UpdateView();
  void UpdateProgress();
  void UpdateTasks();
  void OnWithdrawClick(const DailyWithdrawAmount& step);
  void OnCreditClick();
  void CloseView();
  // A claim of task `index` was paid: the row shows it taken and the score moves the bar.
  void OnTaskClaimed(size_t index);
  static void Install();

 protected:
  void Awake() override;

 private:
  void RefreshTaskItemContent();

  engine::Ref<engine::Button> btnCredit_;
  engine::Ref<engine::Text> remainDaysText_;
  engine::Ref<engine::Image> progress_;
  engine::Ref<engine::GameObject> lineItemContent_, taskItemContent_;
  std::string lineItem_, taskItem_;
  std::vector<engine::Ref<TaskItem>> items_;  // by task index
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
