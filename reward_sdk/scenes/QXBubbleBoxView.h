#pragma once
#include "platform/scene/Routine.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Animation;
class Button;
class Image;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

class ViewModelBase;

// The bubble box: a gift bubble that rises at the model's show position, settles (locked) and then idles until
// it is tapped. A tap plays the box's video (or a scene ad) and the page goes at once.
// Template references: root, box, bubbleBtn (button with the bubble image), ani (animation with "bubbleIdle"),
// lizi (particles shown once settled).
class QXBubbleBoxView : public QXView {
 public:
  engine::Ref<engine::GameObject> root, box, lizi;
  engine::Ref<engine::Button> bubbleBtn;
  engine::Ref<engine::Animation> ani;

  void OpenBox();

 protected:
  void Awake() override;

 private:
  engine::Routine Appear();
  void ShowAnimation();
};

// Opens the scene ad of a box when one is due, else starts the box payment; then counts the opening.
void OpenTappedBox(const char* scene, ViewModelBase& model);

}  // namespace Drelmo::Sorvik::QXSDK
