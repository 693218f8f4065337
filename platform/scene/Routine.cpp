/*
 * Runs coroutines as routines that can be nested, stopped and resumed by the scheduler. Release
 * moves a coroutine frame into a RoutineState, Resume runs it to its next suspension, and the
 * awaitables register the current routine for a later wake-up. When a body ends, its final awaiter
 * frees the frame, runs the callbacks and resumes the parent.
 */
#include "platform/scene/Routine.h"

#include "platform/log/Log.h"
#include "platform/scene/Scheduler.h"

namespace engine {

namespace {
thread_local std::shared_ptr<RoutineState> g_current;
}

std::shared_ptr<RoutineState> CurrentRoutine() { return g_current; }

void RoutineState::Resume() {
  if (done || !handle) return;
  // Keeps this record alive even if the body drops the last outside reference to it.
  auto self = shared_from_this();
  // Resumes nest (a parent starts its child, a child wakes its parent), so the outer routine is
  // put back afterwards.
  auto previous = std::exchange(g_current, self);
  running = true;
  handle.resume();
  running = false;
  g_current = std::move(previous);
  if (stopRequested && handle) {
    handle.destroy();
    handle = {};
  }
}

void RoutineState::Stop() {
  // Children stop first; the parent link is then dropped, so stopping a child never resumes its
  // parent.
  if (auto c = std::move(child)) c->Stop();
  if (done) return;
  done = true;
  continuation.reset();
  if (running) {
    stopRequested = true;  // destroyed once it next suspends
    return;
  }
  if (handle) {
    handle.destroy();
    handle = {};
  }
}

RoutineState::~RoutineState() {
  if (handle && !running) handle.destroy();
}

void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  auto st = h.promise().state.lock();
  // Frees the frame, this awaiter included; from here on only locals may be used.
  h.destroy();
  if (!st) return;
  st->handle = {};
  st->done = true;
  auto parent = std::move(st->continuation);
  // Parent and child own each other while the child runs; cutting both links lets the records be
  // freed.
  if (parent) parent->child.reset();
  auto callbacks = std::move(st->onDone);
  for (auto& cb : callbacks) cb();
  if (parent) parent->Resume();
}

// The exception ends here: the routine then finishes normally and its parent carries on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::Exception(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    log::Exception("routine ended by an unknown exception");
  }
}

std::shared_ptr<RoutineState> Routine::Release() {
  if (!handle_) return nullptr;
  auto st = std::make_shared<RoutineState>();
  // Weak, since the record already owns the frame that holds this promise.
  handle_.promise().state = st;
  st->handle = std::exchange(handle_, {});
  return st;
}

void Routine::await_suspend(std::coroutine_handle<>) {
  auto parent = CurrentRoutine();
  auto st = Release();
  st->continuation = parent;
  if (parent) parent->child = st;
  // Starts the child at once; if it never suspends, the parent resumes inside this call.
  st->Resume();
}

void WakeRoutineLater(std::weak_ptr<RoutineState> routine) { Scheduler::Current().Wake(std::move(routine)); }

void WaitSeconds::await_suspend(std::coroutine_handle<>) {
  Scheduler::Current().ResumeAfter(CurrentRoutine(), seconds, true);
}
void WaitRealSeconds::await_suspend(std::coroutine_handle<>) {
  Scheduler::Current().ResumeAfter(CurrentRoutine(), seconds, false);
}
void NextFrame::await_suspend(std::coroutine_handle<>) { Scheduler::Current().ResumeNextFrame(CurrentRoutine()); }
void WaitForEndOfFrame::await_suspend(std::coroutine_handle<>) {
  Scheduler::Current().ResumeAtEndOfFrame(CurrentRoutine());
}
void WaitUntil::await_suspend(std::coroutine_handle<>) {
  Scheduler::Current().ResumeWhen(CurrentRoutine(), std::move(condition));
}

}  // namespace engine
