#pragma once
#include "reward_sdk/core/records/SDKViewLifeListener.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The new lucky wheel's model (minimal): the show gate and the page through the SDK view manager.
class QXNewWheelModel {
 public:
  static QXNewWheelModel& Instance();

  // Refuses with listener.OnFail("") while the switch new_lucky_wheel is off (or the setting
  // "sdk.newLuckyWheel.off" is true) or the page is already shown;
  // otherwise opens the page with the listener, which then hears the page's life (a page missing from the
  // extension registry answers OnFail as well).
  void Show(QXSDK::ViewListener listener);
  // Stores the daily play count under "NewLuckyWheel_current_level".
  void SetCurrentLevel(int value);
  int CurrentLevel() const;

  QXSDK::ViewListener listener;
  ExtendsSceneType sceneType = ExtendsSceneType::NewLuckyWheel;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
