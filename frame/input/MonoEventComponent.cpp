/*
 * Binds callbacks to scene objects for pointer events, trigger contact and scroll changes. The
 * click methods use the one onClick slot of the object's PointItemEventTrigger, while the
 * AddEventTrigger and AddPointer methods add entries to its EventTrigger. Closures that need the
 * object hold an engine::Ref and do nothing when it gives null. Gates and hooks are static and
 * read when the event fires, so changing them also affects bindings already made.
 */
#include "frame/input/MonoEventComponent.h"

#include "frame/input/EventTriggers.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/ScrollRect.h"

using engine::EventTrigger;
using engine::GameObject;
using engine::PointerEvent;
using engine::PointerEventData;

// CanUseClick is tested first, so CanControl is not asked while input is off.
void MonoEventComponent::Gated(GameObject* obj, const std::function<void()>& action, const ObjectCallback& hook) {
  if (!CanUseClick) return;
  if (CanControl && !CanControl(obj)) return;
  if (action) action();
  if (hook) hook(obj);
}

// Gives the address of the static hook, not a copy, so a hook assigned after binding is still
// found when the event fires. Kinds outside these four have no hook.
const MonoEventComponent::ObjectCallback* MonoEventComponent::HookFor(PointerEvent type) {
  switch (type) {
    case PointerEvent::Enter: return &OnEnterGo;
    case PointerEvent::Down: return &OnDownGo;
    case PointerEvent::Up: return &OnUpGo;
    case PointerEvent::Click: return &OnClickGo;
    default: return nullptr;
  }
}

void MonoEventComponent::AddPressHalf(EventTrigger* trigger, GameObject* obj, bool down) {
  // The current scale is taken as the resting scale, so bind while the object is not pressed. With
  // zoomValue 0.95, an object at scale 2 shrinks to 1.9 and returns to 2; later changes to
  // zoomValue do not reach this entry.
  engine::Vec3 s = obj->transform().localScale();
  engine::Vec3 target = down ? s * zoomValue : s;
  engine::Ref<GameObject> ref(obj);
  trigger->Add(down ? PointerEvent::Down : PointerEvent::Up, [ref, target](PointerEventData&) {
    if (GameObject* o = ref.get()) engine::tween::DOScale(o->transform(), target, 0.2f);
  });
}

void MonoEventComponent::AddPressEffect(GameObject* obj) {
  auto* trigger = obj->GetOrAddComponent<EventTrigger>();
  // Both halves are bound back to back, so they work from the same resting scale.
  AddPressHalf(trigger, obj, true);
  AddPressHalf(trigger, obj, false);
}

void MonoEventComponent::AddClickTrigger(GameObject* obj, std::function<void()> action, bool isAnimation, SeType) {
  if (!obj) return;
  if (isAnimation) AddPressEffect(obj);
  engine::Ref<GameObject> ref(obj);
  // Replaces the object's earlier click action, since the relay has one slot. An empty action is
  // still bound because the hook has to run on the click.
  PointItemEventTrigger::Get(obj)->onClick = [ref, action = std::move(action)] {
    if (GameObject* o = ref.get()) Gated(o, action, OnClickGo);
  };
}

void MonoEventComponent::AddClickTriggerNoTween(GameObject* obj, std::function<void()> action, SeType seType) {
  AddClickTrigger(obj, std::move(action), false, seType);
}

void MonoEventComponent::AddClickTriggerNoTween(GameObject* obj, std::function<void(int)> action, int index,
                                                SeType seType) {
  // The wrapper is itself never empty, so Gated's test of the action passes and the inner test
  // must catch an empty one.
  AddClickTrigger(
      obj,
      [action = std::move(action), index] {
        if (action) action(index);
      },
      false, seType);
}

void MonoEventComponent::AddClickSlideTrigger(GameObject* obj, std::function<void()> action, SeType seType) {
  if (!obj) return;
  engine::Vec3 s = obj->transform().localScale();
  engine::Ref<GameObject> ref(obj);
  float zoom = zoomValue;
  // The effect sits in the relay's down and up slots, so binding again replaces it.
  auto* relay = PointItemEventTrigger::Get(obj);
  relay->onDown = [ref, s, zoom] {
    if (GameObject* o = ref.get()) engine::tween::DOScale(o->transform(), s * zoom, 0.2f);
  };
  relay->onUp = [ref, s] {
    if (GameObject* o = ref.get()) engine::tween::DOScale(o->transform(), s, 0.2f);
  };
  // False because the press effect is already in the relay; true would add a second one through
  // EventTrigger.
  AddClickTrigger(obj, std::move(action), false, seType);
}

EventTrigger* MonoEventComponent::AddEventTrigger(GameObject* obj, PointerEvent type, EventAction action, SeType,
                                                  bool, bool IsClearTrigger) {
  if (!obj) return nullptr;
  AddPressEffect(obj);
  auto* trigger = obj->GetOrAddComponent<EventTrigger>();
  if (IsClearTrigger) trigger->Clear();
  const ObjectCallback* hook = HookFor(type);
  engine::Ref<GameObject> ref(obj);
  // Gated wants an action without arguments, so the event is captured by reference. That holds
  // because Gated runs the action before it returns.
  trigger->Add(type, [ref, hook, action = std::move(action)](PointerEventData& e) {
    if (GameObject* o = ref.get())
      Gated(o, action ? std::function<void()>([&] { action(e); }) : nullptr, hook ? *hook : nullptr);
  });
  return trigger;
}

EventTrigger* MonoEventComponent::AddEventTrigger(GameObject* obj, int index, PointerEvent type,
                                                  std::function<void(PointerEventData&, int)> action, SeType seType,
                                                  bool IsRemoveAllListeners, bool IsClearTrigger) {
  if (!obj) return nullptr;
  AddPressEffect(obj);
  auto* trigger = obj->GetOrAddComponent<EventTrigger>();
  if (IsClearTrigger) trigger->Clear();
  (void)seType, (void)IsRemoveAllListeners;
  engine::Ref<GameObject> ref(obj);
  // The hook here is OnClickGo whatever the type, and the action also receives the index given at
  // binding.
  trigger->Add(type, [ref, index, action = std::move(action)](PointerEventData& e) {
    if (GameObject* o = ref.get())
      Gated(o, action ? std::function<void()>([&] { action(e, index); }) : nullptr, OnClickGo);
  });
  return trigger;
}

// Keeps both gates but adds no press effect and passes no hook.
EventTrigger* MonoEventComponent::AddEventTrigger_NoGuideEvent(GameObject* obj, PointerEvent type, EventAction action,
                                                               SeType, bool, bool IsClearTrigger) {
  if (!obj) return nullptr;
  auto* trigger = obj->GetOrAddComponent<EventTrigger>();
  if (IsClearTrigger) trigger->Clear();
  engine::Ref<GameObject> ref(obj);
  trigger->Add(type, [ref, action = std::move(action)](PointerEventData& e) {
    if (GameObject* o = ref.get()) Gated(o, action ? std::function<void()>([&] { action(e); }) : nullptr, nullptr);
  });
  return trigger;
}

// Binds only the shrinking half, without gates or hook; the matching AddPointerUp brings the scale
// back.
EventTrigger* MonoEventComponent::AddPointerDown(GameObject* obj) {
  if (!obj) return nullptr;
  auto* trigger = obj->GetOrAddComponent<EventTrigger>();
  AddPressHalf(trigger, obj, true);
  return trigger;
}

EventTrigger* MonoEventComponent::AddPointerUp(GameObject* obj) {
  if (!obj) return nullptr;
  auto* trigger = obj->GetOrAddComponent<EventTrigger>();
  AddPressHalf(trigger, obj, false);
  return trigger;
}

namespace {
// Down and up entries check only CanControl, then call the hook.
EventTrigger* AddControlOnly(GameObject* obj, PointerEvent type, MonoEventComponent::EventAction action,
                             const MonoEventComponent::ObjectCallback& hook) {
  if (!obj) return nullptr;
  auto* trigger = obj->GetOrAddComponent<EventTrigger>();
  engine::Ref<GameObject> ref(obj);
  // The hook is captured by reference to see later assignments, so it must outlive the entry; both
  // callers pass static members.
  trigger->Add(type, [ref, &hook, action = std::move(action)](PointerEventData& e) {
    GameObject* o = ref.get();
    if (!o) return;
    if (MonoEventComponent::CanControl && !MonoEventComponent::CanControl(o)) return;
    if (action) action(e);
    if (hook) hook(o);
  });
  return trigger;
}
}  // namespace

EventTrigger* MonoEventComponent::AddPointerDown(GameObject* obj, EventAction action) {
  return AddControlOnly(obj, PointerEvent::Down, std::move(action), OnDownGo);
}

EventTrigger* MonoEventComponent::AddPointerUp(GameObject* obj, EventAction action) {
  return AddControlOnly(obj, PointerEvent::Up, std::move(action), OnUpGo);
}

void MonoEventComponent::AddListener(EventTrigger* trigger, PointerEvent type, EventAction action) {
  // Added as given, with neither gates nor hook.
  if (trigger && action) trigger->Add(type, std::move(action));
}

void MonoEventComponent::AddTriggerCallBack(GameObject* obj, std::function<void(GameObject*)> callback) {
  if (!obj) return;
  // One callback per object: a later call replaces the earlier one.
  obj->GetOrAddComponent<TriggerCallBack>()->triggerCallBack = std::move(callback);
}

void MonoEventComponent::SceneScrollRectOnValueChanged(engine::ScrollRect* scrollView,
                                                       std::function<void(engine::Vec2)> action) {
  if (scrollView && action) scrollView->onValueChanged.AddListener(std::move(action));
}
