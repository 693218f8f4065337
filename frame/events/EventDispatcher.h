#pragma once
#include "frame/events/EventBus.h"

// The second bus (language-table and guide events); independent of EventCenter.
class EventDispatcher : public EventBus<EventDispatcher> {
 public:
  // Removes the first listener of `name`: one listener per call.
  static void ClearListener(const std::string& name) {
    std::lock_guard lock(mutex());
    RemoveFirst([&](const EventInfo& i) { return i.name == name; });
  }
};
