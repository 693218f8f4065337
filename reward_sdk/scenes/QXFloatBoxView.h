#pragma once
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
}

namespace Drelmo::Sorvik::QXSDK {

// The float box: a box that flies once along a path (the model's, else the nodes of `path`) in flyTime seconds
// and leaves by itself at the end; a tap plays the box's video (or a scene ad) and the page goes at once.
// Template references: boxRoot (the flying box), boxBtn, path (its children are the points); field flyTime.
class QXFloatBoxView : public QXView {
 public:
  engine::Ref<engine::GameObject> boxRoot, path;
  engine::Ref<engine::Button> boxBtn;
  float flyTime = 10;

  void OpenBox();
  void CloseView() { Destroy(); }
  // The world points of one flight.
  std::vector<engine::Vec3> FlightPoints() const;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine Fly();
};

}  // namespace Drelmo::Sorvik::QXSDK
