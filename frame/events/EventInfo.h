#pragma once
#include <any>
#include <functional>
#include <string>
#include <type_traits>

// A bus callback with an identity: two handlers are equal when they name the same target object and the same
// method, so a listener can remove itself with a freshly made handler.
struct EventHandler {
  using Fn = std::function<void(const std::any&)>;

  const void* target = nullptr;
  const void* method = nullptr;
  Fn fn;

  EventHandler() = default;
  EventHandler(const void* target, const void* method, Fn fn) : target(target), method(method), fn(std::move(fn)) {}

  // obj->Method(payload) or obj->Method(): identity (obj, Method).
  template <auto Method, class T>
  static EventHandler Of(T* obj) {
    return EventHandler(obj, &tag<Method>, [obj](const std::any& payload) {
      if constexpr (std::is_invocable_v<decltype(Method), T*, const std::any&>)
        (obj->*Method)(payload);
      else
        (obj->*Method)();
    });
  }

  bool operator==(const EventHandler& o) const { return target == o.target && method == o.method; }

 private:
  template <auto Method>
  static inline const char tag = 0;
};

// One subscription of a bus: an event name and its handler.
struct EventInfo {
  std::string name;
  EventHandler handler;

  EventInfo(std::string name, EventHandler handler) : name(std::move(name)), handler(std::move(handler)) {}
  bool operator==(const EventInfo& o) const { return name == o.name && handler == o.handler; }
};

// Event names of EventCenter.
struct EventName {
  static constexpr const char* Language = "Language";
};
