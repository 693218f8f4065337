#pragma once
#include <cstdint>
#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/time/SdkDateTime.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The home-screen daily-bonus icon: a badge ("tips") while something can be claimed, else the count to the next
// midnight ("timeTex", inside its box), and the page opened by itself once a day. It sits on the button object.
// The count keeps a deadline on the server clock and shows what is left of it at each tick, so a pause or a
// restart shows the same time left as the clock.
class QXDailyBonusEntrance : public engine::Component {
 public:
  static constexpr float targetTime = 0.8f;
  static constexpr const char* kLastShowKey = "last_daily_bonus_show";

  engine::Ref<engine::Text> timeTex;
  engine::Ref<engine::GameObject> tips;
  std::optional<QXDailyBonusConfigModel> _info;
  float _time = 0;
  // Seconds left to the next midnight at the last tick; 0 while the badge shows.
  double _updateTime = 0;

  // Shown iff the switch is on; then the configuration is fetched (a failure leaves the timer hidden).
  void FlushUI();
  void UpdateInfo(const QXDailyBonusConfigModel& config);
  // Badge or count, by the configuration held.
  void ResetTime();
  // The opening of the day: at most once per date (saved as its day key). `fetch`: the page asks for the new
  // day's configuration rather than showing the one held.
  void AutoShow(bool fetch = false);
  void OpenView();
  // One frame of the count.
  void Tick(float deltaTime);
  // The server clock's now, and the seconds the icon's zone lies east of UTC at that moment.
  static QXSDK::SdkDateTime Now();
  static std::int64_t ZoneOffset(QXSDK::SdkDateTime now, int isLocalZone);

  static void Install();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void Listen(bool on);
  void ShowCount(bool on);
  int isLocalZone() const { return _info ? _info->isLocalZone : 0; }
  std::optional<QXSDK::SdkDateTime> deadline_;
  int listener_ = 0;
  bool listening_ = false;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
