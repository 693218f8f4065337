#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scheduler;

// Shared record of one running routine. The scheduler and awaitables hold it; the handle is destroyed
// once the routine finishes or is stopped, after which `done` is true and nothing resumes it.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  std::coroutine_handle<> handle;
  bool done = false;
  bool running = false;
  bool stopRequested = false;
  std::shared_ptr<RoutineState> continuation;  // parent routine awaiting this one
  std::shared_ptr<RoutineState> child;         // routine this one awaits
  std::vector<std::function<void()>> onDone;

  void Resume();
  void Stop();
  ~RoutineState();
};

using RoutineHandle = std::shared_ptr<RoutineState>;

// Coroutine return type of a routine: `Routine Blink() { co_await WaitSeconds(1); ... }`.
// A routine does nothing until started with Component::StartRoutine (or awaited from another routine).
class Routine {
 public:
  struct promise_type {
    std::weak_ptr<RoutineState> state;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine from a routine runs it as a child and resumes when it ends.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(std::coroutine_handle<> parent);
  void await_resume() const noexcept {}

  // Turns the coroutine into a running routine record (started by the caller).
  std::shared_ptr<RoutineState> Release();

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// The routine currently being resumed (set by the scheduler while a routine body runs).
std::shared_ptr<RoutineState> CurrentRoutine();

// --- awaitables ---------------------------------------------------------------------------------------

// Waits this many seconds of scaled game time (frozen while the time scale is 0).
struct WaitSeconds {
  double seconds;
  explicit WaitSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>);
  void await_resume() const noexcept {}
};

// Waits this many seconds of unscaled time.
struct WaitRealSeconds {
  double seconds;
  explicit WaitRealSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>);
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>);
  void await_resume() const noexcept {}
};

// Resumes at the end of this frame: after the late hooks (layout is done), before drawing. Awaited from the
// end-of-frame phase itself it resumes at the end of the next frame.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>);
  void await_resume() const noexcept {}
};

// Resumes in the first frame (after this one) in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>);
  void await_resume() const noexcept {}
};

// Result of an asynchronous operation (HTTP request, resource load). The producer calls Resolve once;
// consumers either await it from a routine or register a callback. Resolving wakes awaiting routines
// in the routine phase of the scheduler, never inside Resolve.
template <class T>
class Future {
 public:
  struct State {
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> callbacks;
  };

  Future() : state_(std::make_shared<State>()) {}

  bool ready() const { return state_->value.has_value(); }
  const T& value() const { return *state_->value; }

  void Resolve(T v) {
    if (state_->value) return;
    state_->value = std::move(v);
    auto callbacks = std::move(state_->callbacks);
    for (auto& cb : callbacks) cb(*state_->value);
  }
  void Then(std::function<void(const T&)> cb) {
    if (state_->value)
      cb(*state_->value);
    else
      state_->callbacks.push_back(std::move(cb));
  }

  bool await_ready() const noexcept { return ready(); }
  void await_suspend(std::coroutine_handle<>);
  // A copy: `const T& r = co_await f;` then binds a value that lives as long as `r`, never the awaited future.
  T await_resume() const { return *state_->value; }

 private:
  std::shared_ptr<State> state_;
};

// Wakes `routine` through the scheduler (used by awaitables).
void WakeRoutineLater(std::weak_ptr<RoutineState> routine);

template <class T>
void Future<T>::await_suspend(std::coroutine_handle<>) {
  std::weak_ptr<RoutineState> r = CurrentRoutine();
  state_->callbacks.push_back([r](const T&) { WakeRoutineLater(r); });
}

}  // namespace engine
