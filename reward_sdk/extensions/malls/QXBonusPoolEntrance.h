#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/time/SdkDateTime.h"
#include "reward_sdk/extensions/malls/QXAdRebateCoinInfo.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The home-screen bonus pool button: the bonus total, a countdown to the next day while nothing can be cashed
// out, and the pool page opened by itself once a day. It sits on the button object; its children "bonusTxt"
// (text) and "timeTex" (text, its parent the countdown box).
class QXBonusPoolEntrance : public engine::Component {
 public:
  static constexpr float targetTime = 0.8f;
  static constexpr const char* kLastShowKey = "last_bonus_pool_show";

  engine::Ref<engine::Text> bonusTxt;
  engine::Ref<engine::Text> timeTex;
  std::optional<QXAdRebateCoinInfo> _info;
  float _time = 0;
  double _updateTime = 0;

  // Shows or hides the button by the login's switches, writes the bonus total and fetches the state.
  void FlushUI();
  // The countdown reset: from the server clock (local time when the state says so) to the next 00:00.
  void ResetCountdown();
  // One frame of the countdown; a tick's overshoot is carried into the next.
  void Tick(float deltaTime);
  // The opening of the day with the state at hand, once a day of the year (saved).
  void AutoOpen();
  // The countdown reached midnight: the new day's state is fetched, then the day's opening shows it. A state that
  // is still of the day the countdown ran in restarts the countdown instead.
  void OpenNewDay();
  void OnClick();

  // Seconds from the moment to 00:00 of the next calendar day.
  static double SecondsToNextDay(QXSDK::SdkDateTime now);
  // "hh:mm:ss" of the seconds as a time of day.
  static std::string CountdownText(double seconds);
  // The server clock, in local time when isLocalZone is 1.
  static QXSDK::SdkDateTime Now(int isLocalZone);
  // The calendar day of a moment, as a day number.
  static std::int64_t DayNumber(QXSDK::SdkDateTime t);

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
  void SetCountdownBox(bool on);
  engine::Button* button();
  std::int64_t countdownDay_ = -1;  // the day the countdown runs in
  int scoreListener_ = 0;
  int infoListener_ = 0;
  bool listening_ = false;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
