#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/malls/LuckyDrawData.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One task row of the phone draw page: its children "nameTxt", "taskCountTxt", "rewardCountTxt" and the go
// button "redeemButton".
class LuckyDrawTaskItem : public engine::Component {
 public:
  engine::Ref<engine::Text> nameTxt, taskCountTxt, rewardCountTxt;
  engine::Ref<engine::Button> redeemButton;

  // Finds the children, shows the task and makes action the go button's only click action.
  void Init(const LuckyDrawTask& task, std::function<void()> action);
  // The name, min(progress, target) "/" target (grey while open, green once done), "x" reward, and the go
  // button while the task is open.
  void Refresh(const LuckyDrawTask& task);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
