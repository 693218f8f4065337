#pragma once
#include <functional>
#include <string>
#include <vector>

#include "frame/component/IComponent.h"
#include "frame/component/Singleton.h"
#include "platform/scene/Routine.h"

// The player's state beside the board and the settings: the calendar days played, the props' guide states,
// the board save on focus loss (once the HUD is open), the HUD's coin count-up and the reward amount.
class GamePlayerComponent : public IComponent, public PublishedInstance<GamePlayerComponent> {
 public:
  bool isInit = false;
  std::vector<int> propGuide;
  std::string pg;
  std::function<void(double)> dynamicDigitalAction;
  std::function<void()> onCompleteAction;
  double _value = 0;
  double _addValue = 0;
  float waitForSeconds = 0;
  float a = 0, b = 0;
  double money = 0;

  void SaveData();
  void InitOver() { isInit = true; }
  // Guide state of prop index 0..3 (0 for an index outside them, logged). Read from Data PropGuide each time,
  // as the HUD writes the states too.
  int GetPropGuideState(int index);
  void SetPropGuideState(int index, int num);
  // Counts from totalValue - addValue up to totalValue in 10 steps over `time` s, the last step showing
  // totalValue. A count-up started while another runs takes the counter over from the value shown: the older one
  // ends without further steps or its completion, so two quick payments never pass the newer total.
  void DynamicDigital(float time, double addValue, double totalValue, std::function<void(double)> step,
                      std::function<void()> done);
  // A random amount between the table's box_reward bounds, rounded to two decimals (0 when they are unreadable).
  double GetMoney();
  // True when today was already counted; otherwise counts the day.
  bool isSameDay();

  // The stored moment of the last counted day: whole seconds of the local clock ("lastDay").
  static constexpr const char* kLastDayKey = "lastDay";

 protected:
  void Awake() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void ReadPropGuide();
  engine::Routine CountUp(double from, double total, float pause, std::function<void(double)> step,
                          std::function<void()> done);
  engine::RoutineHandle countUp_;
};
