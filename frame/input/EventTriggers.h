#pragma once
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"

// Relays that turn one object's pointer events into callbacks. At most one of each kind per object:
// Get(obj) adds it when missing.
class PointItemEventTrigger : public engine::Component, public engine::IPointerHandler {
 public:
  std::function<void()> onUp, onDown, onClick;
  static PointItemEventTrigger* Get(engine::GameObject* obj) { return obj->GetOrAddComponent<PointItemEventTrigger>(); }
  bool HandlesPointerEvent(engine::PointerEvent kind) const override;
  void OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData& data) override;
};

class ScrollViewItemEventTrigger : public engine::Component, public engine::IPointerHandler {
 public:
  std::function<void(engine::GameObject*)> onClick;
  static ScrollViewItemEventTrigger* Get(engine::GameObject* obj) {
    return obj->GetOrAddComponent<ScrollViewItemEventTrigger>();
  }
  bool HandlesPointerEvent(engine::PointerEvent kind) const override { return kind == engine::PointerEvent::Click; }
  void OnPointerEvent(engine::PointerEvent, engine::PointerEventData&) override {
    if (onClick) onClick(gameObject());
  }
};

// Begin- and end-drag relay. It does not take drag moves, so onDrag is never called.
class DragUpItemEventTrigger : public engine::Component, public engine::IPointerHandler {
 public:
  using ClickUpDelegate = std::function<void(engine::GameObject*, engine::PointerEventData&)>;
  ClickUpDelegate onDragEnd, onDragBegin, onDrag;
  static DragUpItemEventTrigger* Get(engine::GameObject* obj) { return obj->GetOrAddComponent<DragUpItemEventTrigger>(); }
  bool HandlesPointerEvent(engine::PointerEvent kind) const override {
    return kind == engine::PointerEvent::BeginDrag || kind == engine::PointerEvent::EndDrag;
  }
  void OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) {
    if (onDrag) onDrag(gameObject(), data);
  }
};

// 3D trigger-volume relay. There is no physics here, so only Enter (called by whoever detects contact) relays.
class TriggerCallBack : public engine::Component {
 public:
  std::function<void(engine::GameObject*)> triggerCallBack;
  void OnTriggerEnter(engine::GameObject* other) {
    if (triggerCallBack) triggerCallBack(other);
  }
};

// Contact relay with per-message switches; the last contact of each kind is shared by all instances.
class ColliderMessage : public engine::Component {
 public:
  enum class MessageType {
    None, CollisionEnter, CollisionEnter2D, CollisionExit, CollisionExit2D, CollisionStay, CollisionStay2D,
    TriggerEnter, TriggerEnter2D, TriggerExit, TriggerExit2D, TriggerStay, TriggerStay2D
  };
  bool Enable = true;
  std::function<void()> OnTrigger;
  bool onCollisionEnter = false, onCollisionEnter2D = false, onCollisionExit = false, onCollisionExit2D = false,
       onCollisionStay = false, onCollisionStay2D = false, onTriggerEnter = false, onTriggerEnter2D = false,
       onTriggerExit = false, onTriggerExit2D = false, onTriggerStay = false, onTriggerStay2D = false;
  static inline MessageType messageType = MessageType::None;
  static inline engine::Ref<engine::GameObject> TriggerCollision, TriggerCollision2D, TriggerCollider, TriggerCollider2D;

  // Delivers one contact message of `type` with the other object.
  void Message(MessageType type, engine::GameObject* other);
};

// A button that also scales while pressed when isOpenClickScale is on.
class ButtonCustom : public engine::Button {
 public:
  bool isOpenClickScale = false;
  engine::Vec3 pressScale{0.8f, 0.8f, 0.8f};
  float scaleDuration = 0.2f;
  void OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData& data) override;
};
