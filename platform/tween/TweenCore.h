#pragma once
// Internals of the tween runner: one Core per tween or sequence, and the per-engine manager.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace engine {
class Engine;
}

namespace engine::tween::detail {

constexpr double kTimeEpsilon = 1e-5;

class Core {
 public:
  virtual ~Core() = default;

  // Settings.
  float duration = 0;
  float delay = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  std::shared_ptr<AnimationCurve> curve;
  bool unscaled = false;
  bool autoKill = true;
  const void* target = nullptr;
  std::shared_ptr<AliveToken> alive;  // the target's liveness; absent = always alive
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  bool active = true;  // false once killed
  bool playing = true;
  bool started = false;
  bool complete = false;
  bool inSequence = false;
  double elapsed = 0;  // including the delay
  long long lastLoop = 0;        // the loop the playhead is in
  long long completedLoops = 0;  // loops whose end has been reached

  bool TargetAlive() const { return !alive || alive->alive; }
  double FullDuration() const;  // infinity for infinite loops
  bool IsSequence() const { return isSequence_; }

  // Advances by dt seconds of its own time (delay first).
  void Advance(double dt);
  // Moves the playhead to `position` seconds after the delay and writes the value.
  void Goto(double position);
  // Back to the start values without callbacks (sequence restarts).
  virtual void Rewind();
  // Jumps to the end and raises OnComplete (infinite loops: the end of the current loop).
  void ForceComplete();
  // Kills without callbacks other than OnKill.
  void Kill();
  // Applies fn to this core and, for a sequence, every nested core.
  virtual void ForEach(const std::function<void(Core&)>& fn) { fn(*this); }

 protected:
  explicit Core(bool isSequence) : isSequence_(isSequence) {}
  virtual void Startup() {}
  // Writes the value for `local` seconds into loop `loop`; `backwards` in the odd loops of a yoyo.
  virtual void Apply(double local, long long loop, bool backwards) = 0;
  float Factor(double local) const;

 private:
  bool isSequence_;
};

// A tween of up to four float components (a float, Vec2, Vec3 or Color) between a getter and a setter.
class Tweener : public Core {
 public:
  using Values = std::array<float, 4>;
  Tweener() : Core(false) {}

  int components = 1;
  std::function<Values()> get;
  std::function<void(const Values&)> set;
  Values start{}, end{};
  bool relative = false;
  bool startKnown = false;  // set by From(): the start value is not read at startup
  // Rotation: angles in degrees, adjusted at startup according to the mode.
  bool isRotation = false;
  RotateMode rotateMode = RotateMode::Fast;
  // Path: points after the start position; the value is the position along the path.
  bool isPath = false;
  PathType pathType = PathType::Linear;
  int pathResolution = 10;
  std::vector<Vec3> pathPoints;

  void From(const Values* value);
  void Rewind() override;

 protected:
  void Startup() override;
  void Apply(double local, long long loop, bool backwards) override;

 private:
  void BuildPath();
  Vec3 PathPoint(float factor) const;
  std::vector<Vec3> waypoints_;
  std::vector<float> lengths_;  // cumulative length at each sample
  std::vector<Vec3> samples_;
};

class SequenceCore : public Core {
 public:
  SequenceCore() : Core(true) { ease = Ease::Linear; }
  struct Item {
    std::shared_ptr<Core> core;
    double start;
    double full;
  };
  std::vector<Item> items;
  double lastAddedStart = 0;

  bool Add(std::shared_ptr<Core> child, double at);
  void Rewind() override;
  void ForEach(const std::function<void(Core&)>& fn) override;

 protected:
  void Apply(double local, long long loop, bool backwards) override;

 private:
  void Render(double from, double to);
  double prevTime_ = -1;  // -1: before the start of the pass
  long long prevLoop_ = 0;
};

// The tweens of one engine, advanced by the media hook.
class Manager {
 public:
  explicit Manager(Engine& engine) : engine_(engine) {}
  // The manager of the current engine (installing the media module on it); nullptr without an engine.
  static Manager* Current();

  void Add(std::shared_ptr<Core> core);
  void Update();
  // Calls fn for every live core (nested ones too) whose target is `target`; returns the count.
  int ForTarget(const void* target, const std::function<void(Core&)>& fn);
  void ForAll(const std::function<void(Core&)>& fn);
  int ActiveCount() const;

 private:
  Engine& engine_;
  std::vector<std::shared_ptr<Core>> tweens_;
  std::vector<std::shared_ptr<Core>> pending_;
};

// Registers a new core with the current engine's manager.
void Register(const std::shared_ptr<Core>& core);

}  // namespace engine::tween::detail
