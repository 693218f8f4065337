#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/tasks/DailyTaskRecords.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDKExtends {

// One cash-out step on the daily task's bar: a button while it can be cashed out, else a plain marker.
// Template references: Line (connector), moneyText, btn, icon.
class LineItem : public engine::Component {
 public:
  using Action = std::function<void(const DailyWithdrawAmount&)>;

  void ShowContent(const DailyWithdrawAmount& step, bool showLine, Action action);
  void OnBtnClick();
  const DailyWithdrawAmount& step() const { return _withdrawAmount; }

 protected:
  void Awake() override;

 private:
  void Bind();

  bool bound_ = false;
  engine::Ref<engine::GameObject> line_, btn_, icon_;
  engine::Ref<engine::Text> moneyText_;
  Action _action;
  DailyWithdrawAmount _withdrawAmount;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
