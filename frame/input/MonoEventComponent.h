#pragma once
#include <functional>

#include "frame/component/IComponent.h"
#include "frame/component/Singleton.h"
#include "frame/sound/SoundClassify.h"
#include "platform/scene/Math.h"
#include "platform/ui/EventSystem.h"

namespace engine {
class ScrollRect;
}

// The one input layer of the game. Every bound action is gated: nothing runs while CanUseClick is false, or
// when CanControl is set and refuses the bound object; otherwise the action runs (when set) and then the hook
// for the event kind is called with the object. The press effect shrinks an object to zoomValue of the scale it
// had at binding while pressed. The sound kind is accepted and nothing is played.
class MonoEventComponent : public IComponent, public PublishedInstance<MonoEventComponent> {
 public:
  using ObjectCallback = std::function<void(engine::GameObject*)>;
  using EventAction = std::function<void(engine::PointerEventData&)>;
  using SeType = SoundClassify::SeType;

  static inline bool CanUseClick = true;
  static inline std::function<bool(engine::GameObject*)> CanControl;
  static inline ObjectCallback OnClickGo, OnDownGo, OnUpGo, OnEnterGo;
  float zoomValue = 0.95f;

  void AddClickTrigger(engine::GameObject* obj, std::function<void()> action, bool isAnimation, SeType seType);
  void AddClickTriggerNoTween(engine::GameObject* obj, std::function<void()> action, SeType seType);
  void AddClickTriggerNoTween(engine::GameObject* obj, std::function<void(int)> action, int index, SeType seType);
  void AddClickSlideTrigger(engine::GameObject* obj, std::function<void()> action, SeType seType);

  engine::EventTrigger* AddEventTrigger(engine::GameObject* obj, engine::PointerEvent type, EventAction action,
                                        SeType seType, bool IsRemoveAllListeners = false, bool IsClearTrigger = false);
  engine::EventTrigger* AddEventTrigger(engine::GameObject* obj, int index, engine::PointerEvent type,
                                        std::function<void(engine::PointerEventData&, int)> action, SeType seType,
                                        bool IsRemoveAllListeners = false, bool IsClearTrigger = false);
  engine::EventTrigger* AddEventTrigger_NoGuideEvent(engine::GameObject* obj, engine::PointerEvent type,
                                                     EventAction action, SeType seType,
                                                     bool IsRemoveAllListeners = false, bool IsClearTrigger = false);
  engine::EventTrigger* AddPointerDown(engine::GameObject* obj);
  engine::EventTrigger* AddPointerUp(engine::GameObject* obj);
  engine::EventTrigger* AddPointerSlideDown(engine::GameObject* obj) { return AddPointerDown(obj); }
  engine::EventTrigger* AddPointerSlideUp(engine::GameObject* obj) { return AddPointerUp(obj); }
  engine::EventTrigger* AddPointerDown(engine::GameObject* obj, EventAction action);
  engine::EventTrigger* AddPointerUp(engine::GameObject* obj, EventAction action);
  static void AddListener(engine::EventTrigger* trigger, engine::PointerEvent type, EventAction action);
  void AddTriggerCallBack(engine::GameObject* obj, std::function<void(engine::GameObject*)> callback);
  static void SceneScrollRectOnValueChanged(engine::ScrollRect* scrollView, std::function<void(engine::Vec2)> action);

  // Runs `action` behind both gates, then `hook` with the object (the hook runs even without an action).
  static void Gated(engine::GameObject* obj, const std::function<void()>& action, const ObjectCallback& hook);

 protected:
  void Awake() override { Publish(this); }

 private:
  void AddPressEffect(engine::GameObject* obj);
  void AddPressHalf(engine::EventTrigger* trigger, engine::GameObject* obj, bool down);
  static const ObjectCallback* HookFor(engine::PointerEvent type);
};
