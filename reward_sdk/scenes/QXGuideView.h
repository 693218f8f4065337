#pragma once
#include "platform/scene/Routine.h"
#include "reward_sdk/scenes/QXGuideBaseView.h"

namespace Drelmo::Sorvik::QXSDK {

// The generic hand guide (common view GuideView): a hand pulsing on a target ring over one button, which takes
// one click through the dimmed overlay; then the guide closes. Template references "target" and "hand".
class QXGuideView : public QXGuideBaseView {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> hand;

  // Opens the guide at that sorting order; none when it cannot be shown.
  static QXGuideView* ShowView(int sortingOrder);
  // Hand on btn (placed once the frame's layout is done), one click through, then the guide closes.
  void ShowButton(engine::Button* btn);
  void CloseView();

 protected:
  void Awake() override;

 private:
  engine::Routine HandRoutine(engine::Ref<engine::Button> btn, int order);
};

}  // namespace Drelmo::Sorvik::QXSDK
