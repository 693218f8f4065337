#pragma once
#include "platform/scene/Routine.h"
#include "reward_sdk/scenes/QXGuideBaseView.h"

namespace Drelmo::Sorvik::QXSDK {

// A guide that points at one button of a page (common view GuideView_ButtonClick). Forced: a full-screen lock
// mask leaves only the button tappable, and the button's tap (its own handlers first) closes the guide. Not
// forced: the hand stays until OnNextGuideClick or CloseView. Template references "guideHand" and "LockMask".
class QXGuideView_ButtonClick : public QXGuideBaseView {
 public:
  engine::Ref<engine::Button> guideButton;
  engine::Ref<engine::GameObject> guideHand;
  engine::Ref<engine::GameObject> LockMask;
  bool isForce = false;

  // Opens the guide one order above the button's nearest canvas; nothing (none) when that order is 0.
  static QXGuideView_ButtonClick* ShowView(engine::Button* guideButton, bool isForce);
  // Both close the guide unless it is locked.
  void OnNextGuideClick();
  void CloseView();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine PointAtButton();
};

}  // namespace Drelmo::Sorvik::QXSDK
