#pragma once
#include <functional>
#include <memory>
#include <string>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/tasks/DailyTaskRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The daily task's model: commonData is the YRData_DailyTask shown. Show checks no switch; nothing in the
// program calls it (its icon stays hidden and its guide never opens).
class DailyTaskModel : public ViewModel<DailyTaskModel> {
 public:
  using Fail = std::function<void(const std::string&)>;

  DailyTaskModel() { sceneType = ExtendsSceneType::DailyTask; }
  void Show(ViewListener listener) override;
  // daily_task/start with the loading view; totalScore may come as a number or as text.
  void ReqStar(Action success, Action fail) override;
  // The guide page is gated on DailyTaskGuide, which has no switch: it always refuses.
  void ShowGuideView(ViewListener listener);
  // Claims a complete task with the loading view.
  void ReqClaim(const std::string& gameCode, std::function<void()> success, Fail fail);

  // totalScore from a number or a decimal text; anything else is 0 (logged).
  static double Score(const engine::json::Json& value);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
