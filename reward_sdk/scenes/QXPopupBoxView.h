#pragma once
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Animation;
class Button;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// The pop-up box: a box in a page that opens with a short bounce and pays after its video, or is declined.
// Template references: boxBtn and boxTextBtn (open), noThanksBtn (decline), boxAni (animation with
// "popupBoxIdle"), Root (raised while the native ad shows).
class QXPopupBoxView : public QXView {
 public:
  engine::Ref<engine::Button> boxBtn, boxTextBtn, noThanksBtn;
  engine::Ref<engine::Animation> boxAni;
  engine::Ref<engine::GameObject> Root;

  void OpenBox();
  void CloseView(bool isClickQuit);

 protected:
  void Awake() override;

 private:
  void PlayOpenAnimation();
  void KillBoxTweens();
};

// Shows the native ad for a page and raises its "Root" to the lower-left offset (0, 150) once the ad shows.
void ShowNativeRaisingRoot(engine::Component& page, engine::GameObject* root);

}  // namespace Drelmo::Sorvik::QXSDK
