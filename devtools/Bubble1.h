#pragma once
#include "frame/pools/IObject.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// One cell of the board editor: a pooled record over its scene object, painted with a bubble colour.
class Bubble1 : public IObject {
 public:
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::GameObject> bubbleGo;
  engine::Ref<engine::Image> icon;
  int bubbleType = 0;
  int x = 0, y = 0;
  engine::Vec3 pos;

  void Reset() override {}
  void Cleanup() override {}

  // Places a copy of the cell template at (70x, 70y) under `t`, binds its "Icon" and paints it `colour`.
  void Init(engine::GameObject* t, int x, int y, int colour);
  // Shows the colour's sprite "bubble" + (colour + 1) of the game's bubble atlas at native size.
  void SetColor(int colour);
  // Paints the cell with the editor's current colour.
  void OnClick();
};
