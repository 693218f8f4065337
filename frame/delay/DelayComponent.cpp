/*
 * Hands each action to the engine's current scheduler as a timer tied to this component.
 */
#include "frame/delay/DelayComponent.h"

#include "platform/scene/Scheduler.h"

void DelayComponent::DelayAction(std::function<void()> action, float time) {
  engine::Scheduler::Current().After(
      time,
      [action = std::move(action)] {
        if (action) action();
      },
      true, this);
}
