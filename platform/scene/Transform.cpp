/*
 * Derives matrices, world positions and UI rectangles on demand by walking up the parent chain. No
 * derived value is stored, so a change to an ancestor shows in the next read below it. For rect
 * elements x and y come from the parent's rect, the anchors and the pivot, and setters convert
 * back into the stored anchored position and size delta.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Rect Transform::ParentRect() const {
  Transform* p = parent();
  return p ? p->rect() : Rect{};
}

// Gives a point in the parent's local space, with the pivot choosing the spot between the two
// anchors. For anchors 0 and 1, pivot 0.5 and a parent rect with x -50 and width 100, x is -50 +
// 0.5 * 100 = 0.
Vec2 Transform::AnchorReference(const Rect& pr) const {
  Vec2 ref{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
           anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {pr.x + ref.x * pr.width, pr.y + ref.y * pr.height};
}

Vec3 Transform::localPosition() const {
  if (!isRect_) return localPos_;
  Vec2 p = AnchorReference(ParentRect()) + anchored_;
  return {p.x, p.y, localPos_.z};
}

void Transform::SetLocalPosition(Vec3 p) {
  if (!isRect_) {
    ChangeSignal::SetLooks(owner_, localPos_, p);
    return;
  }
  ChangeSignal::SetLooks(owner_, anchored_, p.xy() - AnchorReference(ParentRect()));
  ChangeSignal::SetLooks(owner_, localPos_.z, p.z);
}

Affine Transform::LocalMatrix() const {
  Vec3 lp = localPosition();
  return Affine::TRS(lp.xy(), euler_.z, scale_.xy());
}

Affine Transform::WorldMatrix() const {
  Affine m = LocalMatrix();
  // Each ancestor multiplies from the left, so a point passes through the innermost transform
  // first.
  for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  Vec2 p = WorldMatrix().Apply({0, 0});
  float z = localPosition().z;
  for (Transform* t = parent(); t; t = t->parent()) z += t->localPosition().z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  Vec2 local = p ? p->InverseTransformPoint(world.xy()) : world.xy();
  // Depth is a plain sum along the chain, untouched by rotation or scale. Subtracting the
  // ancestors' sum here mirrors the addition in position().
  float pz = 0;
  for (Transform* t = p; t; t = t->parent()) pz += t->localPosition().z;
  SetLocalPosition({local.x, local.y, world.z - pz});
}

Vec3 Transform::lossyScale() const {
  Vec3 s = scale_;
  for (Transform* p = parent(); p; p = p->parent()) {
    Vec3 ps = p->localScale();
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Rect Transform::rect() const {
  if (!isRect_) return {};
  Rect pr = ParentRect();
  // A parent 200 wide with anchors 0.25 and 0.75 and a size delta of 20 gives 200 * 0.5 + 20 =
  // 120; with pivot 0.5 the rect starts at x -60.
  float w = pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

void Transform::SetSizeWithCurrentAnchors(int axis, float size) {
  SetIsRect(true);
  Rect pr = ParentRect();
  if (axis == 0)
    ChangeSignal::Set(sizeDelta_.x, size - pr.width * (anchorMax_.x - anchorMin_.x));
  else
    ChangeSignal::Set(sizeDelta_.y, size - pr.height * (anchorMax_.y - anchorMin_.y));
}

Vec2 Transform::offsetMin() const { return anchored_ - sizeDelta_.Scale(pivot_); }
Vec2 Transform::offsetMax() const { return anchored_ + sizeDelta_.Scale(Vec2{1, 1} - pivot_); }

void Transform::SetOffsetMin(Vec2 v) {
  // Taken before either field changes, because offsetMin() reads both. The size shrinks by the
  // offset and the anchored position moves by its (1 - pivot) share, which leaves offsetMax()
  // where it was.
  Vec2 offset = v - offsetMin();
  ChangeSignal::Set(sizeDelta_, sizeDelta_ - offset);
  ChangeSignal::Set(anchored_, anchored_ + offset.Scale(Vec2{1, 1} - pivot_));
  SetIsRect(true);
}

void Transform::SetOffsetMax(Vec2 v) {
  Vec2 offset = v - offsetMax();
  ChangeSignal::Set(sizeDelta_, sizeDelta_ + offset);
  // The pivot's share of the growth goes into the anchored position, so offsetMin() stays put.
  ChangeSignal::Set(anchored_, anchored_ + offset.Scale(pivot_));
  SetIsRect(true);
}

std::array<Vec3, 4> Transform::GetWorldCorners() const {
  Rect r = rect();
  Affine m = WorldMatrix();
  float z = position().z;
  auto w = [&](float x, float y) {
    Vec2 p = m.Apply({x, y});
    return Vec3{p.x, p.y, z};
  };
  return {w(r.x, r.y), w(r.x, r.y + r.height), w(r.x + r.width, r.y + r.height), w(r.x + r.width, r.y)};
}

}  // namespace engine
