#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/UiEvent.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/time/SdkDateTime.h"
#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The newcomer task set and its claims; opens the task page (form A). commonData: the last task set received.
class QXNewcomerWelfareTaskModel : public ViewModel<QXNewcomerWelfareTaskModel> {
 public:
  // The task set is shared: the icon raises currentLevel on the very set the model holds.
  using TaskSet_ = std::shared_ptr<QXnewcomerTask>;
  using Success = std::function<void(const TaskSet_&)>;
  using Fail = std::function<void(const std::string&)>;
  using TaskType = QXSDK::PlayerInfo::NewcomerWelfareTaskType;
  static constexpr float kTickSeconds = 0.5f;

  QXNewcomerWelfareTaskModel() { sceneType = ExtendsSceneType::NewcomerWelfareTask; }

  // Told every task set that arrives.
  static inline engine::UiEvent<const TaskSet_&> infoSyncListener;
  // Told each counter increase (type, amount added), through the core's newcomer hook.
  static inline engine::UiEvent<TaskType, int> NewcomerWelfareDataListener;

  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
  // GET /api/newcomer_task: the install catch-up first, then commonData, listeners, success. Code 100 ends the
  // plan for good (stage -1).
  void ReqConfig(Success success, Fail fail);
  // POST /api/newcomer_task/take {"id":N}.
  void TakeNewcomerTask(int id, Action success, Fail fail);
  // The last task set, or none.
  QXnewcomerTask* TaskSet() const;
  TaskSet_ SharedTaskSet() const;
  // The plan's end on the server clock (TimeMgr): the server time at the last reply plus its leftTime; none
  // before a reply or when the reply's leftTime is not a whole number.
  std::optional<QXSDK::SdkDateTime> deadline;
  // Seconds from the server clock's now to the deadline (0 without one, never below 0).
  double SecondsLeft() const;
  // One frame of a countdown of the icon or the page, only while the plan's countdown runs (the intro model's
  // isStar): frame time gathers in `time`; every 0.5 s it restarts (the rest dropped), secondsLeft is read again
  // from the deadline and true is returned.
  bool CountdownTick(float& time, float deltaTime, double& secondsLeft) const;
  // Forwards the core's newcomer hook to NewcomerWelfareDataListener.
  static void InstallDataHook();

 private:
  std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
