#pragma once
#include <array>
#include <memory>

#include "frame/component/IComponent.h"
#include "platform/scene/Math.h"

namespace engine {
class Canvas;
class Material;
}  // namespace engine

// Animates the hole in a guide overlay's dark layer: writes the hole's centre and size into the layer image's
// material ("_Center", "_Radius", "_Silder", "_MaskMode", "_RectangleSize") and every frame shrinks the hole
// from 150 units larger than the target down to the target. One component on the start-up object serves the
// overlay that called it last. The hole is only drawn: the dark layer still takes the taps on its area.
class GuideMaskComponent : public IComponent {
 public:
  static GuideMaskComponent* Instance() { return instance_.get(); }

  // Circle around a layout element; `center` is a world position.
  void InitMaskToYuan(engine::Canvas* canvas, engine::GameObject* mask, engine::GameObject* image, engine::Vec3 center);
  // Circle of a given size value.
  void InitMaskToYuan(engine::Canvas* canvas, engine::GameObject* mask, float dis, engine::Vec3 center);
  // Rectangle of a given size at a centre already in the canvas's local coordinates.
  void InitMaskToFang(engine::Canvas* canvas, engine::GameObject* mask, float width, float height, engine::Vec3 center);
  // Rectangle the size of a layout element; `center` is a world position.
  void InitMaskToFang(engine::Canvas* canvas, engine::GameObject* mask, engine::GameObject* image, engine::Vec3 center);
  // A world position (x, y read as a screen point) in the local coordinates of the canvas's rect.
  static engine::Vec2 WordToCanvasPos(engine::Canvas* canvas, engine::Vec3 world);

  float diameter = 0, width = 0, height = 0, _width = 0, _height = 0, current = 0, maskType = 0;
  float yVelocity = 0, yw = 0, yh = 0;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> maskObject;
  std::shared_ptr<engine::Material> material;

  // One frame of the animation with the given frame time (Update uses the scaled frame time).
  void Step(float deltaTime);

 protected:
  void Start() override { instance_ = this; }
  void Update() override;

 private:
  void TakeMaterial(engine::GameObject* mask);
  void SetCenter(engine::Vec2 c);
  static inline engine::Ref<GuideMaskComponent> instance_;
};
