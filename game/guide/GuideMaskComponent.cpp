/*
 * Eases the size of a hole from a wide start to its target and hands each value to a material. An
 * Init call picks the shape, sets the target and start sizes and takes the mask's material; Update
 * then passes the frame time to Step, which moves the size with SmoothDamp. maskType selects the
 * fields in use: 0 for the circle, anything else for the rectangle. Without a material the sizes
 * still move, but nothing is written.
 */
#include "game/guide/GuideMaskComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {
// The tolerance grows with the values, about 0.0002 at 200, and has a small floor for values near
// zero.
bool Approximately(float a, float b) {
  float eps = std::numeric_limits<float>::epsilon();
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), eps * 8);
}
}  // namespace

Vec2 GuideMaskComponent::WordToCanvasPos(engine::Canvas* canvas, Vec3 world) {
  Vec2 local{};
  if (!canvas) return local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas->gameObject(), {world.x, world.y}, local);
  return local;
}

void GuideMaskComponent::TakeMaterial(GameObject* mask) {
  maskObject = mask;
  // Dropped first, so that a mask without an Image does not leave this component writing to the
  // previous overlay's material.
  material.reset();
  if (!mask) return;
  if (auto* g = mask->GetComponent<engine::Image>()) {
    g->EditMaterial();
    material = g->material();
  }
}

void GuideMaskComponent::SetCenter(Vec2 c) {
  if (material) material->SetVector("_Center", {c.x, c.y, 0});
}

void GuideMaskComponent::InitMaskToYuan(engine::Canvas* canvas, GameObject* mask, GameObject* image, Vec3 center) {
  maskType = 0;
  target = image;
  float h = 0;
  if (image) {
    auto corners = image->transform().GetWorldCorners();
    Vec2 a = WordToCanvasPos(canvas, corners[0]), b = WordToCanvasPos(canvas, corners[1]);
    h = std::hypot(b.x - a.x, b.y - a.y);
  }
  // Half the distance between the first two corners plus a margin of 25: 100 gives 75, and a null
  // image gives 25.
  InitMaskToYuan(canvas, mask, h * 0.5f + 25, center);
}

void GuideMaskComponent::InitMaskToYuan(engine::Canvas* canvas, GameObject* mask, float dis, Vec3 center) {
  maskType = 0;
  diameter = dis;
  TakeMaterial(mask);
  SetCenter(WordToCanvasPos(canvas, center));
  current = diameter + 150;
  // The speed is reset so that the previous hole's motion does not carry over into this one.
  yVelocity = 0;
  if (material) {
    material->SetFloat("_Radius", current);
    material->SetFloat("_MaskMode", 0);
  }
}

void GuideMaskComponent::InitMaskToFang(engine::Canvas*, GameObject* mask, float w, float h, Vec3 center) {
  width = w * 0.5f;
  height = h * 0.5f;
  _width = w + 150;
  _height = h + 150;
  yw = yh = 0;
  maskType = 1;
  TakeMaterial(mask);
  SetCenter({center.x, center.y});
  if (material) {
    material->SetVector("_RectangleSize", {_width, _height, 0});
    material->SetFloat("_MaskMode", 1);
  }
}

void GuideMaskComponent::InitMaskToFang(engine::Canvas* canvas, GameObject* mask, GameObject* image, Vec3 center) {
  maskType = 1;
  Vec2 size = image ? image->transform().size() : Vec2{};
  width = size.x * 0.5f;
  height = size.y * 0.5f;
  // An element of 200 by 80 has half sizes 100 and 40, so the hole starts at 250 and 190.
  _width = width + 150;
  _height = height + 150;
  yw = yh = 0;
  TakeMaterial(mask);
  SetCenter(WordToCanvasPos(canvas, center));
  if (material) {
    material->SetVector("_RectangleSize", {_width, _height, 0});
    material->SetFloat("_MaskMode", 1);
  }
}

void GuideMaskComponent::Update() { Step(engine::Time::deltaTime()); }

void GuideMaskComponent::Step(float dt) {
  if (maskType == 0) {
    float next = engine::SmoothDamp(current, diameter, yVelocity, 0.4f, dt);
    // Once a frame changes almost nothing the hole has settled, and the material is left alone.
    if (Approximately(next, current)) return;
    current = next;
    if (material) material->SetFloat("_Silder", next);
  } else {
    float nw = engine::SmoothDamp(_width, width, yw, 0.4f, dt);
    float nh = engine::SmoothDamp(_height, height, yh, 0.4f, dt);
    if (Approximately(nw, _width)) return;
    _width = nw;
    _height = nh;
    if (material) material->SetVector("_RectangleSize", {nw, nh, 0});
  }
}
