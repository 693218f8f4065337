/*
 * Routes pointer events and contact messages to callbacks held by the receiving component, and an
 * empty callback is skipped. ColliderMessage filters each contact through its switches, records it
 * in static fields and then notifies.
 */
#include "frame/input/EventTriggers.h"

#include "platform/tween/TransformTweens.h"

using engine::PointerEvent;

bool PointItemEventTrigger::HandlesPointerEvent(PointerEvent kind) const {
  return kind == PointerEvent::Up || kind == PointerEvent::Down || kind == PointerEvent::Click;
}

void PointItemEventTrigger::OnPointerEvent(PointerEvent kind, engine::PointerEventData&) {
  // Copies: an action may rebind this relay.
  if (kind == PointerEvent::Up) {
    if (auto fn = onUp) fn();
  } else if (kind == PointerEvent::Down) {
    if (auto fn = onDown) fn();
  } else if (kind == PointerEvent::Click) {
    if (auto fn = onClick) fn();
  }
}

void DragUpItemEventTrigger::OnPointerEvent(PointerEvent kind, engine::PointerEventData& data) {
  if (kind == PointerEvent::BeginDrag && onDragBegin) onDragBegin(gameObject(), data);
  if (kind == PointerEvent::EndDrag && onDragEnd) onDragEnd(gameObject(), data);
}

void ColliderMessage::Message(MessageType type, engine::GameObject* other) {
  if (!Enable) return;
  // Same order as MessageType, so a message's value indexes its own switch.
  const bool flags[] = {false,          onCollisionEnter, onCollisionEnter2D, onCollisionExit, onCollisionExit2D,
                        onCollisionStay, onCollisionStay2D, onTriggerEnter,    onTriggerEnter2D, onTriggerExit,
                        onTriggerExit2D, onTriggerStay,     onTriggerStay2D};
  auto i = static_cast<size_t>(type);
  // Drops None, values past the table and kinds whose switch is off.
  if (i == 0 || i >= std::size(flags) || !flags[i]) return;
  messageType = type;
  // From 1 on, odd values are 3D and even ones 2D, and collisions end at 6: TriggerEnter2D is 8,
  // so the object goes to TriggerCollider2D.
  bool is2D = i % 2 == 0;
  bool collision = i <= static_cast<size_t>(MessageType::CollisionStay2D);
  (collision ? (is2D ? TriggerCollision2D : TriggerCollision) : (is2D ? TriggerCollider2D : TriggerCollider)) = other;
  // OnTrigger takes no arguments, so the static fields must be set before it runs.
  if (OnTrigger) OnTrigger();
}

void ButtonCustom::OnPointerEvent(PointerEvent kind, engine::PointerEventData& data) {
  engine::Button::OnPointerEvent(kind, data);
  if (!isOpenClickScale) return;
  if (kind == PointerEvent::Down) engine::tween::DOScale(transform(), pressScale, scaleDuration);
  if (kind == PointerEvent::Up) engine::tween::DOScale(transform(), engine::Vec3::One(), scaleDuration);
}
