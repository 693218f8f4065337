#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners (a button's click, a toggle's value change...). Copyable, so a caller can take the whole
// list away and put it back later. Listeners added while it runs wait for the next Invoke.
template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;
  int AddListener(Fn fn) {
    listeners_.push_back({next_, std::move(fn)});
    return next_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;  // a listener may change the list
    for (auto& e : copy)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Fn fn;
  };
  std::vector<Entry> listeners_;
  int next_ = 1;
};

}  // namespace engine
