/*
 * Declares a scroll view and the bar it drives. Pointer events and LateUpdate move the content's
 * anchored position; the normalised position is worked out from the two rects on each read and not
 * stored. Changes go out to the scrollbars and to onValueChanged.
 */
#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A position from 0 to 1 with a change event. Both setters clamp, but SetValueWithoutNotify skips
// onValueChanged.
class Scrollbar : public Component {
 public:
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v) { value_ = Clamp01(v); }
  float size = 0.2f;  // handle size, 0..1
  UiEvent<float> onValueChanged;

 private:
  float value_ = 0;
};

// A viewport showing part of a larger content rect, moved by dragging and the scroll wheel, with inertia
// and an elastic edge. Normalised positions: 0 = left / bottom, 1 = right / top.
class ScrollRect : public Component, public IPointerHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  GameObject* content() const { return content_.get(); }
  void SetContent(GameObject* c) { content_ = c; }
  // The viewport (the scroll rect's own object when unset).
  GameObject* viewport() const { return viewport_ ? viewport_.get() : gameObject(); }
  void SetViewport(GameObject* v) { viewport_ = v; }
  Scrollbar* horizontalScrollbar() const { return hbar_.get(); }
  Scrollbar* verticalScrollbar() const { return vbar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* s) { hbar_ = s; }
  void SetVerticalScrollbar(Scrollbar* s) { vbar_ = s; }
  std::string contentPath, viewportPath, horizontalScrollbarPath, verticalScrollbarPath;  // from templates

  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  // Share of the speed left after one second of coasting.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  // In units per second; with inertia on it is measured during a drag and carries the content on
  // afterwards.
  Vec2 velocity;
  UiEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  // Applies x before y, each with its own notification, so a diagonal move can invoke
  // onValueChanged twice, first with the old y.
  void SetNormalizedPosition(Vec2 p) { SetNormalized(0, p.x), SetNormalized(1, p.y); }
  float horizontalNormalizedPosition() const { return Normalized(0); }
  float verticalNormalizedPosition() const { return Normalized(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
  void StopMovement() { velocity = {}; }
  bool dragging() const { return dragging_; }

  bool HandlesPointerEvent(PointerEvent kind) const override;
  void OnPointerEvent(PointerEvent kind, PointerEventData& data) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // Both rects are expressed in the viewport's local space, so their edges can be compared
  // directly.
  struct Bounds {
    Vec2 min, max;
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vec2 Offset(Vec2 delta) const;  // how far content at (position + delta) is out of bounds
  float Normalized(int axis) const;
  void SetNormalized(int axis, float value);
  void SetContentPosition(Vec2 p);
  void NotifyIfMoved();
  Vec2 contentPosition() const;

  Ref<GameObject> content_, viewport_;
  Ref<Scrollbar> hbar_, vbar_;
  bool dragging_ = false;
  // The pointer in viewport space and the content position, both taken at BeginDrag, then the
  // content position at the last LateUpdate.
  Vec2 pointerStart_, contentStart_, prevPosition_;
  // Far from any real position, so the first NotifyIfMoved reports.
  Vec2 lastNotified_{-1e9f, -1e9f};
};

}  // namespace engine
