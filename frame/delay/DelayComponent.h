#pragma once
#include <functional>

#include "frame/component/IComponent.h"
#include "frame/component/Singleton.h"

// Runs an action once after a delay of scaled game time. Delays that fall due at the same moment run in the
// order they were asked for; an action never runs inside the call that schedules it. Delays live on this
// component's object (the start-up object), so they outlive whoever asked: actions must check their own
// objects through weak handles.
class DelayComponent : public IComponent, public PublishedInstance<DelayComponent> {
 public:
  void DelayAction(std::function<void()> action, float time);

 protected:
  void Awake() override { Publish(this); }
};
