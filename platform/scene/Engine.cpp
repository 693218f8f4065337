/*
 * Runs the app frame by frame. Step advances the clock, then takes posted work, hooks, component
 * passes and the scheduler through a fixed order, so each stage sees what the earlier ones did.
 * Focus, pause and quit are broadcast to the world outside that sequence. The newest engine
 * becomes the current one and remembers its predecessor, which is restored when it is destroyed.
 */
#include "platform/scene/Engine.h"

#include <cassert>

namespace engine {

namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : previous_(g_engine) { g_engine = this; }

Engine::~Engine() {
  // Objects die while the engine is still current, so their destroy hooks can unsubscribe and read the clock.
  NotifyQuit();
  world_.DestroyAll();
  if (g_engine == this) g_engine = previous_;
}

Engine& Engine::Current() {
  assert(g_engine && "no engine");
  return *g_engine;
}

Engine* Engine::TryCurrent() { return g_engine; }

void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

int Engine::AddHook(Phase phase, std::function<void()> fn) {
  int id = nextHook_++;
  hooks_[id] = {phase, std::move(fn)};
  return id;
}

void Engine::RemoveHook(int id) { hooks_.erase(id); }

void Engine::RunHooks(Phase phase) {
  if (hooks_.empty()) return;
  // Collects ids first and looks each one up again, so a hook may add or remove hooks: a removed
  // one is skipped, an added one waits for the next run of its phase.
  std::vector<int> ids;
  for (auto& [id, h] : hooks_)
    if (h.phase == phase) ids.push_back(id);
  for (int id : ids) {
    auto it = hooks_.find(id);
    if (it != hooks_.end()) {
      auto fn = it->second.fn;  // the hook may remove itself
      fn();
    }
  }
}

void Engine::Step(double realDelta) {
  clock_.Advance(realDelta);
  std::vector<std::function<void()>> posted;
  {
    // Only the swap is locked. The functions run unlocked, so one that calls Post doesn't
    // deadlock, and its work lands in the next frame.
    std::lock_guard lock(postMutex_);
    posted.swap(posted_);
  }
  for (auto& fn : posted) fn();
  RunHooks(Phase::BeforeUpdate);
  world_.RunStarts();
  fixedBacklog_ += clock_.deltaTime();
  const double step = clock_.fixedDeltaTime();
  // A delta of 0.05 with a step of 0.02 runs two fixed updates and carries 0.01 over. The
  // tolerance lets a backlog that rounding left just short of a step count as full.
  while (fixedBacklog_ >= step - 1e-9) {
    fixedBacklog_ -= step;
    world_.RunFixedUpdates();
  }
  world_.RunUpdates();
  scheduler_.Run(clock_.time(), clock_.unscaledTime());
  RunHooks(Phase::AfterUpdate);
  world_.RunLateUpdates();
  RunHooks(Phase::Late);
  scheduler_.RunEndOfFrame();
  world_.FlushDestroyed();
  RunHooks(Phase::Render);
  RunHooks(Phase::EndOfFrame);
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames && !quit_; ++i) Step(frameSeconds());
}

void Engine::Advance(double seconds) {
  // Measured in unscaled time, so a time scale of 0 can't stall the loop. At 45 frames a second,
  // 0.1 s takes 5 frames; the tolerance avoids an extra frame from rounding.
  double target = clock_.unscaledTime() + seconds - 1e-9;
  while (clock_.unscaledTime() < target && !quit_) Step(frameSeconds());
}

void Engine::SetFocus(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  world_.BroadcastFocus(focused);
  if (!focused) RunHooks(Phase::Suspend);
}

void Engine::SetPaused(bool paused) {
  world_.BroadcastPause(paused);
  if (paused) RunHooks(Phase::Suspend);
}

void Engine::Stop() {
  // Does nothing when focus is already lost, whereas SetPaused has no such check and runs the
  // Suspend hooks regardless.
  SetFocus(false);
  SetPaused(true);
}

void Engine::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  world_.BroadcastQuit();
}

}  // namespace engine
