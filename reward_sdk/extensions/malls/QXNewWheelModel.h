#pragma once
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The new lucky wheel's model (minimal): the show gate, then the page opens at once.
class QXNewWheelModel : public ViewModel<QXNewWheelModel> {
 public:
  QXNewWheelModel() { sceneType = ExtendsSceneType::NewLuckyWheel; }

  // Refuses with listener.OnFail("") while the switch new_lucky_wheel is off (or the setting
  // "sdk.newLuckyWheel.off" is true) or the page is already shown; otherwise opens the page with the listener,
  // which then hears the page's life (a page missing from the extension registry answers OnFail as well).
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
  // The daily play count, stored under "NewLuckyWheel_current_level".
  void SetCurrentLevel(int value);
  int CurrentLevel() const;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
