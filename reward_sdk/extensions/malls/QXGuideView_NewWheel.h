#pragma once
#include "platform/scene/Routine.h"
#include "reward_sdk/scenes/QXGuideBaseView.h"

namespace engine {
class Text;
}

namespace Drelmo::Sorvik::QXSDKExtends {

class QXNewWheelView;

// The new wheel's one-time guide (common view QXGuideView_NewWheel): a bubble and a pulsing hand on the play
// button, which is raised above the guide; its tap spins (free) and ends the guide. Template references:
// guideHand, guideTextBg, guideText, showItem (optional).
class QXGuideView_NewWheel : public QXSDK::QXGuideBaseView {
 public:
  static constexpr const char* kShownKey = "had_show_GuideView_NewWheel";

  engine::Ref<engine::GameObject> guideHand, guideTextBg, showItem;
  engine::Ref<engine::Text> guideText;
  engine::Ref<QXNewWheelView> wheelView;
  int guideIndex = 0;
  bool isBreakClick = false;

  // Opens the guide one order above the page; false (nothing opened) for a player with cash, once the guide was
  // finished, or on a page drawn at order 0.
  static bool ShowView(QXNewWheelView& page);
  void OnNextGuideClick();
  void CloseView();
  void RefreshLayoutRebuilder();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine FirstStep();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
