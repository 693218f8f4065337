#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/scene/Clock.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/World.h"

namespace engine {

// One running app: its world, clock and scheduler, and the frame loop's fixed order:
//   1. the clock advances                 5. routine phase (scheduler: delays, waits, woken routines)
//   2. messages posted since last frame    6. AfterUpdate hooks (tweens, effects)
//   3. BeforeUpdate hooks (network poll)   7. LateUpdate of components, then Late hooks (layout)
//   4. Start of new components, Update     8. end-of-frame routine waits, end-of-frame destroy, then Render
//                                             and EndOfFrame hooks
// Suspend hooks run outside frames, after the components have been told of a focus loss or a pause.
class Engine {
 public:
  enum class Phase { BeforeUpdate, AfterUpdate, Late, Render, EndOfFrame, Suspend };

  Engine();
  ~Engine();
  static Engine& Current();
  static Engine* TryCurrent();

  World& world() { return world_; }
  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }

  // Runs one frame that lasted `realDelta` seconds.
  void Step(double realDelta);
  // Runs `frames` frames of 1/targetFrameRate seconds each (the manual clock).
  void StepFrames(int frames);
  // Runs frames of 1/targetFrameRate seconds until at least `seconds` of real time have passed.
  void Advance(double seconds);
  double frameSeconds() const { return 1.0 / (clock_.targetFrameRate() > 0 ? clock_.targetFrameRate() : 45); }

  // Queues work for the main thread; it runs at the start of the next frame. Safe from any thread.
  void Post(std::function<void()> fn);

  int AddHook(Phase phase, std::function<void()> fn);
  void RemoveHook(int id);

  // Application focus and pause, delivered to every active component; a focus loss or a pause then runs the
  // Suspend hooks (the store commits and checkpoints).
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  bool focused() const { return focused_; }
  // What a phone's system delivers before an app stops: focus loss, then pause, so every saving hook runs. Every
  // way out (window close, signals, a script's quit, the end of a headless run) goes through here before teardown.
  void Stop();

  // Tells every active component that the app ends (once; the destructor does it when nobody did).
  void NotifyQuit();
  void Quit(int code = 0) { quit_ = true, exitCode_ = code; }
  bool quitRequested() const { return quit_; }
  int exitCode() const { return exitCode_; }

 private:
  void RunHooks(Phase phase);

  Clock clock_;
  Scheduler scheduler_;
  World world_;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  struct Hook {
    Phase phase;
    std::function<void()> fn;
  };
  std::map<int, Hook> hooks_;
  int nextHook_ = 1;
  bool focused_ = true;
  bool quit_ = false;
  bool quitNotified_ = false;
  double fixedBacklog_ = 0;  // game time not yet run as fixed steps
  int exitCode_ = 0;
  Engine* previous_ = nullptr;
};

}  // namespace engine
