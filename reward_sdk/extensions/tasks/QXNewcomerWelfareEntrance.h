#pragma once
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/tasks/QXNewcomerRecords.h"

namespace engine {
class Text;
}

namespace Drelmo::Sorvik::QXSDKExtends {

// The home-screen newcomer icon: the cash-out target, the days left when few remain, the sum claimable now; it
// counts the plan's deadline down on the server clock and ends the plan (stage -1) at zero; a tap opens the task
// page. It sits on a holder object whose child "Icon" (with a button) is what shows; the icon's children
// "moneyTxt", "day" (with "dayTxt") and "des" (with "desTxt").
class QXNewcomerWelfareEntrance : public engine::Component {
 public:
  using NewcomerWelfareTaskType = QXSDK::PlayerInfo::NewcomerWelfareTaskType;

  // The newcomer welfare's stage, stored under "NewcomerWelfareGuide": 0 the intro was not shown (nothing
  // counts), 1 active, -1 over for good.
  static int NewcomerWelfareGuide();
  // -1 is final: no later set moves the stage away from it.
  static void SetNewcomerWelfareGuide(int stage);

  static constexpr const char* kMoneyStr = "<size=15>{0}</size>{1}";
  static constexpr int tipsDay = 3;

  // The live icon, or none.
  static QXNewcomerWelfareEntrance* instance();

  engine::Ref<engine::GameObject> icon, day, des;
  engine::Ref<engine::Text> dayTxt, moneyTxt, desTxt;
  float _time = 0;
  // Seconds left, as of the last tick.
  double updateTime = 0;
  int dayCount = 0;
  // The model's task set (shared, not copied).
  std::shared_ptr<QXnewcomerTask> task;

  void FlushUI();
  void CheckEntrance(const std::shared_ptr<QXnewcomerTask>& set);
  void RefreshData(const std::shared_ptr<QXnewcomerTask>& set);
  void CheckDayTips();
  void CheckTaskTips(const QXnewcomerTask& set);
  void AddData(NewcomerWelfareTaskType type, int count);
  // One frame of the countdown: every 0.5 s of frame time the time left is read again from the deadline.
  void Tick(float deltaTime);
  // The tap: reports the click and opens the task page.
  void OpenBonusPool();
  void Init() {}

  static void Install();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Listen(bool on);
  void Show(bool on);
  bool listening_ = false;
  int syncListener_ = 0;
  int dataListener_ = 0;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
