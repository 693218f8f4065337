#pragma once
#include "platform/scene/Routine.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/scenes/QXGuideBaseView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

class QXIntegralWallView;

// The offer wall's one-time guide (common view GuideView_IntegralWall): a pulsing hand on the first row's button
// of the first game card, raised above the guide; that button's tap (or a tap anywhere) ends the guide for good.
// Template references: "hand", "tapArea".
class QXGuideView_IntegralWall : public QXSDK::QXGuideBaseView {
 public:
  static constexpr const char* kShownKey = "had_show_GuideView_IntegralWall";
  engine::Ref<QXIntegralWallView> integralWallView;

  // Nothing when the guide was finished, one is open, the page's canvas order is 0 or no game card has a row.
  static void ShowView(QXIntegralWallView* page);
  // The button of the first row of the first shown game card (an other entry has no rows).
  static engine::Button* FirstRowButton(const QXIntegralWallView& page);
  // Saves the flag and closes unless locked.
  void OnNextGuideClick();
  // Closes unless locked, the flag unsaved.
  void CloseView();

 protected:
  void Start() override;

 private:
  engine::Routine PointAtFirstRow();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
