#pragma once
#include <functional>
#include <string>

#include "frame/input/MonoEventComponent.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"

// The named child of a window's reference table (logged when missing), bound as a button with the press tween
// and the "Button" sound when an action is given.
inline engine::GameObject* WindowRef(engine::GameObject& window, const std::string& name,
                                     std::function<void()> action = {}) {
  auto* refs = window.GetComponent<engine::ReferenceCollector>();
  engine::GameObject* o = refs ? refs->GetObject(name) : nullptr;
  if (!o) {
    engine::log::Error(window.name() + ": no reference " + name);
    return nullptr;
  }
  if (action)
    if (auto* m = MonoEventComponent::Instance())
      m->AddClickTrigger(o, std::move(action), true, SoundClassify::SeType::Button);
  return o;
}
