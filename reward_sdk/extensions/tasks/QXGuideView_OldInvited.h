#pragma once
#include "platform/scene/Routine.h"
#include "reward_sdk/scenes/QXGuideBaseView.h"

namespace engine {
class Text;
}

namespace Drelmo::Sorvik::QXSDKExtends {

class QXOldInvitedView;

// The old-user invitation's two-step guide (common view QXGuideView_OldInvited): a pulsing hand on the invite
// button, whose tap shares and goes on; then the hand on the claim button with the ads a friend must watch; the
// next tap on "tapArea" ends it. Template references: guideHand, guideTextBg, guideText, tapArea.
class QXGuideView_OldInvited : public QXSDK::QXGuideBaseView {
 public:
  static constexpr const char* kShownKey = "had_show_GuideView_OldInvited";

  engine::Ref<engine::GameObject> guideHand, guideTextBg, showItem;
  engine::Ref<engine::Text> guideText;
  engine::Ref<QXOldInvitedView> rebateView;
  int guideIndex = 0;
  bool isBreakClick = false;

  // Opens the guide one order above the page; none once finished or on a page drawn at order 0.
  static bool ShowView(QXOldInvitedView* page);
  void OnNextGuideClick();
  void CloseView();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine FirstStep();
  void PointAt(engine::GameObject* target, int addLayer);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
