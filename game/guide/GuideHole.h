#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace engine {
class Image;
}

// Draws the hole that GuideMaskComponent writes into a dark layer's material: the layer's own image becomes a
// clear tap catcher, and five children in its colour frame the hole (a round cut-out for the circle mode, a
// clear rectangle for the rectangle mode). Without hole properties the layer stays dark all over.
class GuideHole : public engine::Component {
 protected:
  void Awake() override;
  void LateUpdate() override;

 public:
  // One part's rectangle in the layer's coordinates (from the centre of its rect).
  struct Box {
    float l, b, r, t;
  };

 private:
  void SnapToPixels(Box* boxes, int count, engine::Rect area) const;
  engine::Ref<engine::Image> layer_;
  engine::Color stored_{0, 0, 0, 0.7f};
  engine::Ref<engine::GameObject> parts_[5];  // left, right, bottom, top, centre
};
