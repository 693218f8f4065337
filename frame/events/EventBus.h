#pragma once
#include <any>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "frame/events/EventInfo.h"

// Logs a handler that threw (kept out of the header to spare it the log include).
void LogEventHandlerError(const std::string& name, const char* what);

// A static publish-and-subscribe bus keyed by event name; each Tag type gets its own independent bus.
//
// Dispatch calls the handlers registered when it began; a handler removed during the dispatch is not called
// afterwards, one added during it is called from the next dispatch on. A handler may add, remove or dispatch
// on the same bus. An exception thrown by a handler is logged and the remaining handlers still run.
template <class Tag>
class EventBus {
 public:
  static void AddListener(const std::string& name, EventHandler handler) {
    std::lock_guard lock(mutex());
    EventInfo info(name, std::move(handler));
    for (auto& e : entries())
      if (e->info == info) return;
    entries().push_back(std::make_shared<Entry>(Entry{std::move(info)}));
  }

  static void RemoveListener(const std::string& name, const EventHandler& handler) {
    std::lock_guard lock(mutex());
    RemoveFirst([&](const EventInfo& i) { return i.name == name && i.handler == handler; });
  }

  static void Dispatch(const std::string& name, const std::any& payload = {}) {
    std::vector<std::shared_ptr<Entry>> snapshot;
    {
      std::lock_guard lock(mutex());
      for (auto& e : entries())
        if (e->info.name == name) snapshot.push_back(e);
    }
    for (auto& e : snapshot) {
      if (e->removed || !e->info.handler.fn) continue;
      try {
        e->info.handler.fn(payload);
      } catch (const std::exception& ex) {
        LogEventHandlerError(name, ex.what());
      } catch (...) {
        LogEventHandlerError(name, "unknown exception");
      }
    }
  }

  static size_t ListenerCount(const std::string& name) {
    std::lock_guard lock(mutex());
    size_t n = 0;
    for (auto& e : entries()) n += e->info.name == name;
    return n;
  }

 protected:
  struct Entry {
    EventInfo info;
    bool removed = false;
  };

  template <class Pred>
  static void RemoveFirst(Pred pred) {
    auto& list = entries();
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (pred((*it)->info)) {
        (*it)->removed = true;
        list.erase(it);
        return;
      }
    }
  }

  static std::recursive_mutex& mutex() {
    static std::recursive_mutex m;
    return m;
  }
  static std::vector<std::shared_ptr<Entry>>& entries() {
    static std::vector<std::shared_ptr<Entry>> list;
    return list;
  }
};
