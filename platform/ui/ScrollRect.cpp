/*
 * Moves a content rect under a viewport and keeps scrollbars and listeners informed. Pointer
 * events set the content position, while LateUpdate springs it back, lets it coast and measures
 * drag speed. Both ask Offset for the shift that brings content back to the view's edge, and both
 * end in NotifyIfMoved, which reports a position once per change.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/scene/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"

namespace engine {

void Scrollbar::SetValue(float v) {
  float before = value_;
  value_ = Clamp01(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

namespace {
// Damps an overshoot so that it grows ever slower and stays below viewSize. In a 500 unit view,
// 100 past the edge gives 1 - 1 / 1.11 = 0.099, so about 50 units; the sign is kept.
float RubberDelta(float overStretching, float viewSize) {
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

}  // namespace

// Resolves only empty references, so ones set before Awake win over the template paths.
void ScrollRect::Awake() {
  GameObject* o = gameObject();
  if (!content_ && !contentPath.empty()) content_ = FindRelative(o, contentPath);
  if (!viewport_ && !viewportPath.empty()) viewport_ = FindRelative(o, viewportPath);
  if (!hbar_ && !horizontalScrollbarPath.empty())
    if (GameObject* b = FindRelative(o, horizontalScrollbarPath)) hbar_ = b->GetComponent<Scrollbar>();
  if (!vbar_ && !verticalScrollbarPath.empty())
    if (GameObject* b = FindRelative(o, verticalScrollbarPath)) vbar_ = b->GetComponent<Scrollbar>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = viewport()->transform().rect();
  return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  GameObject* c = content_.get();
  if (!c) return ViewBounds();
  const Transform& vt = viewport()->transform();
  auto corners = c->transform().GetWorldCorners();
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (auto& w : corners) {
    Vec2 p = vt.InverseTransformPoint(w.xy());
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // content smaller than the view keeps its pivot side in place
  Bounds v = ViewBounds();
  Vec2 pivot = c->transform().pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float size = axis == 0 ? b.max.x - b.min.x : b.max.y - b.min.y;
    float view = axis == 0 ? v.max.x - v.min.x : v.max.y - v.min.y;
    if (size >= view) continue;
    // A 40 unit content in a 100 unit view has grow 60: pivot 0.5 adds 30 on both sides, pivot 1
    // adds all 60 on the min side. Offset then sees content that fills the view.
    float grow = view - size, p = axis == 0 ? pivot.x : pivot.y;
    (axis == 0 ? b.min.x : b.min.y) -= grow * p;
    (axis == 0 ? b.max.x : b.max.y) += grow * (1 - p);
  }
  return b;
}

// Returns the shift to add: with the view at 0..100 and content at 10..210, x is -10. Left and top
// are tested first, so they win if both edges are off. A disabled axis gets 0.
Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 off;
  if (movementType == MovementType::Unrestricted) return off;
  Bounds v = ViewBounds(), c = ContentBounds();
  c.min = c.min + delta, c.max = c.max + delta;
  if (horizontal) {
    if (c.min.x > v.min.x) off.x = v.min.x - c.min.x;
    else if (c.max.x < v.max.x) off.x = v.max.x - c.max.x;
  }
  if (vertical) {
    if (c.max.y < v.max.y) off.y = v.max.y - c.max.y;
    else if (c.min.y > v.min.y) off.y = v.min.y - c.min.y;
  }
  return off;
}

Vec2 ScrollRect::contentPosition() const {
  GameObject* c = content_.get();
  return c ? c->transform().anchoredPosition() : Vec2{};
}

// Content positions are anchored positions; the viewport and content are assumed unrotated and unscaled
// relative to each other, as scroll views are built.
void ScrollRect::SetContentPosition(Vec2 p) {
  GameObject* c = content_.get();
  if (!c) return;
  Vec2 cur = c->transform().anchoredPosition();
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  c->transform().SetAnchoredPosition(p);
}

float ScrollRect::Normalized(int axis) const {
  Bounds v = ViewBounds(), c = ContentBounds();
  float csize = axis == 0 ? c.max.x - c.min.x : c.max.y - c.min.y;
  float vsize = axis == 0 ? v.max.x - v.min.x : v.max.y - v.min.y;
  float cmin = axis == 0 ? c.min.x : c.min.y, vmin = axis == 0 ? v.min.x : v.min.y;
  if (csize <= vsize) return vmin > cmin ? 1.f : 0.f;
  // Content 300 wide in a 100 wide view, its left edge 50 beyond the view's, gives 50 / 200 =
  // 0.25.
  return (vmin - cmin) / (csize - vsize);
}

// Inverse of Normalized: 0.25 with a range of 200 wants the content's min edge 50 before the
// view's. The value is not clamped, and a disabled axis is moved too.
void ScrollRect::SetNormalized(int axis, float value) {
  GameObject* c = content_.get();
  if (!c) return;
  Bounds v = ViewBounds(), cb = ContentBounds();
  float csize = axis == 0 ? cb.max.x - cb.min.x : cb.max.y - cb.min.y;
  float vsize = axis == 0 ? v.max.x - v.min.x : v.max.y - v.min.y;
  float cmin = axis == 0 ? cb.min.x : cb.min.y, vmin = axis == 0 ? v.min.x : v.min.y;
  float wantMin = vmin - value * (csize - vsize);
  Vec2 p = c->transform().anchoredPosition();
  (axis == 0 ? p.x : p.y) += wantMin - cmin;
  c->transform().SetAnchoredPosition(p);
  NotifyIfMoved();
}

bool ScrollRect::HandlesPointerEvent(PointerEvent kind) const {
  return kind == PointerEvent::InitializePotentialDrag || kind == PointerEvent::BeginDrag || kind == PointerEvent::Drag ||
         kind == PointerEvent::EndDrag || kind == PointerEvent::Scroll;
}

void ScrollRect::OnPointerEvent(PointerEvent kind, PointerEventData& d) {
  if (!content_) return;
  const Transform& vt = viewport()->transform();
  switch (kind) {
    case PointerEvent::InitializePotentialDrag: velocity = {}; break;
    case PointerEvent::BeginDrag:
      dragging_ = true;
      pointerStart_ = vt.InverseTransformPoint(d.position);
      contentStart_ = contentPosition();
      break;
    case PointerEvent::Drag: {
      if (!dragging_) break;
      Vec2 local = vt.InverseTransformPoint(d.position);
      // Measured from the start of the drag and not from the last event, so damping is not applied
      // on top of earlier damping.
      Vec2 pos = contentStart_ + (local - pointerStart_);
      Vec2 off = Offset(pos - contentPosition());
      // Puts content exactly at the edge; Elastic then lets it past by the damped amount. off
      // points inwards, so subtracting goes outwards.
      pos = pos + off;
      if (movementType == MovementType::Elastic) {
        Bounds v = ViewBounds();
        if (off.x != 0) pos.x -= RubberDelta(off.x, v.max.x - v.min.x);
        if (off.y != 0) pos.y -= RubberDelta(off.y, v.max.y - v.min.y);
      }
      SetContentPosition(pos);
      NotifyIfMoved();
      break;
    }
    case PointerEvent::EndDrag: dragging_ = false; break;
    case PointerEvent::Scroll: {
      Vec2 delta = d.scrollDelta;
      delta.y *= -1;  // wheel up shows what is above
      // With one axis enabled, the larger wheel delta drives it, so a sideways wheel still scrolls
      // a vertical list.
      if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
      if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
      Vec2 pos = contentPosition() + delta * scrollSensitivity;
      if (movementType == MovementType::Clamped) pos = pos + Offset(pos - contentPosition());
      SetContentPosition(pos);
      NotifyIfMoved();
      break;
    }
    default: break;
  }
}

void ScrollRect::LateUpdate() {
  if (!content_) return;
  float dt = Time::unscaledDeltaTime();
  // The drag speed below divides by dt.
  if (dt <= 0) return;
  Vec2 offset = Offset({});
  if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
    Vec2 pos = contentPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? pos.x : pos.y;
      float& v = axis == 0 ? velocity.x : velocity.y;
      float off = axis == 0 ? offset.x : offset.y;
      if (movementType == MovementType::Elastic && off != 0) {
        // p + off is the edge itself, so the spring aims at the point where Offset becomes zero.
        p = SmoothDamp(p, p + off, v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising to dt makes the slowdown independent of the frame rate: at 0.135, a speed of
        // 1000 is 135 after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) pos = pos + Offset(pos - contentPosition());
    SetContentPosition(pos);
  }
  if (dragging_ && inertia) {
    Vec2 now = contentPosition();
    Vec2 v = (now - prevPosition_) / dt;
    // Blends in this frame's speed by dt * 10, a sixth at 60 frames per second, so one jerky frame
    // does not decide the release speed.
    velocity = Lerp(velocity, v, std::min(dt * 10, 1.f));
  }
  prevPosition_ = contentPosition();
  NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
  Vec2 n = normalizedPosition();
  if (n == lastNotified_) return;
  // Stored before anyone is told, so a listener that moves the content does not get the same
  // position again.
  lastNotified_ = n;
  if (Scrollbar* h = hbar_.get()) h->SetValue(n.x);
  if (Scrollbar* v = vbar_.get()) v->SetValue(n.y);
  onValueChanged.Invoke(n);
}

}  // namespace engine
