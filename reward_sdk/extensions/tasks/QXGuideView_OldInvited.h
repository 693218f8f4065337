#pragma once
#include "platform/scene/Routine.h"
#include "reward_sdk/extensions/tasks/QXRebateGuideBase.h"

namespace Drelmo::Sorvik::QXSDKExtends {

class QXOldInvitedView;

// The old-user invitation's two-step guide (common view QXGuideView_OldInvited): a pulsing hand on the invite
// button, whose tap shares and goes on; then the hand on the claim button with the ads a friend must watch; the
// next tap ends it.
class QXGuideView_OldInvited : public QXRebateGuideBase {
 public:
  static constexpr const char* kShownKey = "had_show_GuideView_OldInvited";

  engine::Ref<QXOldInvitedView> rebateView;

  // Opens the guide one order above the page; none once finished or on a page drawn at order 0.
  static bool ShowView(QXOldInvitedView* page);
  void OnNextGuideClick() override;

 protected:
  void Start() override;

 private:
  engine::Routine FirstStep();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
