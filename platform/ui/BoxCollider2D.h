#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {

// A 2D box collider: a rectangle (offset and size in the object's local units) that pages switch on and off
// with SetEnabled. No physics runs here, so nothing reacts to it.
class BoxCollider2D : public Component {
 public:
  Vec2 offset{};
  Vec2 size{1, 1};
  bool isTrigger = false;
};

}  // namespace engine
