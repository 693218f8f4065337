#pragma once
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace engine {

// Contact between two UI rects without physics: every frame the object's rect (its BoxCollider2D box when it
// has an enabled one) is tested against the other object's; when they begin to overlap, onContactBegin gets
// the other object. Template field: "other" (path from this object).
class OverlapContact2D : public Component {
 public:
  std::string otherPath;
  Ref<GameObject> other;
  std::function<void(GameObject& other)> onContactBegin;
  bool touching() const { return touching_; }

  // The object's contact box in screen space (axis-aligned bounds).
  static Rect ContactRect(const GameObject& object);
  // One contact test now (Update runs it every frame).
  void Check();

 protected:
  void Start() override;
  void Update() override { Check(); }
  void OnDisable() override { touching_ = false; }

 private:
  bool touching_ = false;
};

}  // namespace engine
