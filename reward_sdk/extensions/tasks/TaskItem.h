#pragma once
#include <cstddef>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/tasks/InviteTaskRecords.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDKExtends {

class QXDailyTaskView;

// One task of the daily task: icon by gameCode, title with progress, and a button that goes to the task's scene,
// claims its score or shows it finished. Template references: claimBtn, claimBtnBg, icon, taskTitle,
// taskProgress, taskBtnText, moneyText.
class TaskItem : public engine::Component {
 public:
  static constexpr const char* kAtlas = "UI/Atlas/DailyTask";

  // `index` is the task's place in the page's record.
  void ShowContent(QXDailyTaskView* view, const TaskInfo& task, size_t index);
  void OnGoClick();
  void OnClaimClick();
  const TaskInfo& info() const { return _info; }

 protected:
  void Awake() override;

 private:
  void Bind();

  bool bound_ = false;
  engine::Ref<engine::Button> claimBtn_;
  engine::Ref<engine::Image> claimBtnBg_, icon_, taskBtnText_;
  engine::Ref<engine::Text> taskTitle_, taskProgress_, moneyText_;
  TaskInfo _info;
  size_t index_ = 0;
  engine::Ref<QXDailyTaskView> _taskView;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
