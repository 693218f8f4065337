#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/malls/QXWithdrawPage.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// A task row of the mall's task panel: "title: progress/target" (children "taskInfo" and "taskBtn"; the button
// has "levelTxt", "Text0" and "Text1"). Each Init replaces the button's handler, so a tap runs one action.
class PointsMallTaskInfoItem : public engine::Component {
 public:
  void Init(const Tasks& task, bool sign, std::function<void()> action);
  static void InstallTemplates();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
