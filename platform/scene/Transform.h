#pragma once
#include <array>

#include "platform/scene/ChangeSignal.h"
#include "platform/scene/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, plus the rect-transform fields of UI elements.
// For a rect element the local position follows from the parent's rect, the anchors and the anchored position,
// the way UI layouts of the engine work; setting either keeps the other consistent.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const;
  void SetLocalPosition(Vec3 p);
  Vec3 localEulerAngles() const { return euler_; }
  void SetLocalEulerAngles(Vec3 e) { ChangeSignal::SetLooks(owner_, euler_, e); }
  Vec3 localScale() const { return scale_; }
  void SetLocalScale(Vec3 s) { ChangeSignal::SetLooks(owner_, scale_, s); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 lossyScale() const;

  Affine LocalMatrix() const;
  Affine WorldMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

  // Rect transform. A plain object has isRect() false and a zero-sized rect at its origin.
  bool isRect() const { return isRect_; }
  void SetIsRect(bool v) { ChangeSignal::Set(isRect_, v); }
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchored_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { SetIsRect(true); ChangeSignal::Set(anchorMin_, v); }
  void SetAnchorMax(Vec2 v) { SetIsRect(true); ChangeSignal::Set(anchorMax_, v); }
  void SetAnchors(Vec2 mn, Vec2 mx) { SetAnchorMin(mn); SetAnchorMax(mx); }
  void SetPivot(Vec2 v) { SetIsRect(true); ChangeSignal::Set(pivot_, v); }
  void SetAnchoredPosition(Vec2 v) { SetIsRect(true); ChangeSignal::SetLooks(owner_, anchored_, v); }
  void SetSizeDelta(Vec2 v) { SetIsRect(true); ChangeSignal::Set(sizeDelta_, v); }
  // Sets the size along the axes (0 = x, 1 = y) keeping anchors: sizeDelta absorbs the difference.
  void SetSizeWithCurrentAnchors(int axis, float size);
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // The element's rect in its own local space (origin at the pivot).
  Rect rect() const;
  Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> GetWorldCorners() const;

 private:
  Rect ParentRect() const;
  Vec2 AnchorReference(const Rect& parentRect) const;

  GameObject* owner_;
  Vec3 localPos_{};  // for rect elements only z is used; x and y come from the anchored position
  Vec3 euler_{};
  Vec3 scale_ = Vec3::One();
  bool isRect_ = false;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchored_{};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
