#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace engine {
class Canvas;
}

namespace guide {
// Draws an element above the others on a canvas of its own (added when it has none, with a tap receiver when
// it has none, so that it still takes taps) at the given sorting order: the SDK guides' raise.
engine::Canvas* Raise(engine::GameObject* element, int sortingOrder);
// A guide offset given in world units (the hand beside its target, a text above its anchor) in screen pixels
// for the canvas that draws it.
engine::Vec3 WorldOffset(engine::Canvas* canvas, engine::Vec3 units);
}  // namespace guide
