#pragma once
#include "platform/scene/GameObject.h"
#include "reward_sdk/core/records/SDKViewLifeListener.h"

namespace Drelmo::Sorvik::QXSDKExtends {

class QXDailyTaskView;

// Given to a scene opened from the daily task: the page closes while that scene shows and opens again, with a
// fresh request, when it is destroyed.
class DailyTaskListener : public QXSDK::SDKViewLifeListener {
 public:
  explicit DailyTaskListener(QXDailyTaskView* view);
  void OnShow() override;
  void OnDestroy() override;

 private:
  engine::Ref<QXDailyTaskView> _taskView;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
