#pragma once
// Tweens driven by the engine clock (Time::deltaTime, or Time::unscaledDeltaTime with SetUpdate(true)).
//
//   auto t = tween::DOLocalMove(transform, {0, 200, 0}, 0.5f)      // shortcuts: see TweenShortcuts.h
//                .SetEase(tween::Ease::OutQuart).SetDelay(0.2f)
//                .SetLoops(-1, tween::LoopType::Yoyo)                // -1 = for ever
//                .OnComplete([] { ... });
//   tween::Sequence s = tween::NewSequence();
//   s.Append(a).Insert(0.2f, b).AppendInterval(0.1f).AppendCallback(fn).Join(c).SetLoops(2);
//   tween::Kill(&transform);              // every tween of a target (complete = true jumps to the end first)
//
// Rules: a tween starts (captures its start value, raises OnStart) at its first update after its delay; a
// zero duration jumps to the end value; a tween whose target object is destroyed stops silently (no callbacks).
// Tweens are advanced once per frame in the engine's AfterUpdate phase (InstallMedia); one created inside
// that phase (from a callback) starts moving on the next frame. Inside a sequence, a child's delay becomes
// part of its placement and its own loops must be finite. Sequence callbacks fire when the playhead passes
// them forwards. Sequences are eased linearly unless SetEase is called; Incremental loops of a sequence
// behave as Restart.
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/scene/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace engine {
struct AliveToken;
}

namespace engine::tween {

enum class LoopType { Restart, Yoyo, Incremental };
// Fast: the shortest way to the end angle; FastBeyond360: the literal angles; *AxisAdd: the end is an offset.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };
enum class PathType { Linear, CatmullRom };

namespace detail {
class Core;
}

// The part of a tween handle shared by tweens and sequences. Handles are cheap shared references; a
// default-constructed or killed handle answers every call harmlessly.
template <class Self>
class TweenApi {
 public:
  Self& SetEase(Ease ease);
  Self& SetEase(const AnimationCurve& curve);  // the curve maps progress 0..1 to the factor
  Self& SetDelay(float seconds);
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  Self& SetUpdate(bool unscaledTime);
  Self& SetAutoKill(bool autoKill);  // false: stays after completing, so Restart can replay it
  Self& SetTarget(const void* target);
  Self& OnStart(std::function<void()> fn);
  Self& OnUpdate(std::function<void()> fn);
  Self& OnStepComplete(std::function<void()> fn);  // at the end of every loop
  Self& OnComplete(std::function<void()> fn);
  Self& OnKill(std::function<void()> fn);

  void Kill(bool complete = false);
  void Complete();
  void Pause();
  void Play();
  void TogglePause();
  void Restart();  // from the start values, delay included

  bool IsActive() const;  // not killed
  bool IsPlaying() const;
  bool IsComplete() const;
  float Duration(bool includeLoops = true) const;  // -1 for infinite loops with includeLoops
  float Elapsed() const;                           // seconds since the end of the delay
  int CompletedLoops() const;
  const void* target() const;

  explicit operator bool() const { return core_ != nullptr; }
  const std::shared_ptr<detail::Core>& core() const { return core_; }

 protected:
  TweenApi() = default;
  explicit TweenApi(std::shared_ptr<detail::Core> core) : core_(std::move(core)) {}
  Self& self() { return static_cast<Self&>(*this); }
  template <class F>
  Self& Edit(F&& f);  // applies f to the core, if any
  std::shared_ptr<detail::Core> core_;
};

// A tween of one value.
class Tween : public TweenApi<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::Core> core) : TweenApi(std::move(core)) {}
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Plays from the end value (or the given value) to the current value; the start value is written at once.
  Tween& From();
  Tween& From(float value);
  Tween& From(Vec2 value);
  Tween& From(Vec3 value);
  Tween& From(Color value);
};

class Sequence : public TweenApi<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::Core> core) : TweenApi(std::move(core)) {}
  template <class S>
  Sequence& Append(const TweenApi<S>& t) { return AppendCore(t.core()); }
  template <class S>
  Sequence& Join(const TweenApi<S>& t) { return JoinCore(t.core()); }  // at the start of the last added
  template <class S>
  Sequence& Insert(float atSeconds, const TweenApi<S>& t) { return InsertCore(atSeconds, t.core()); }
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  operator Tween() const { return Tween(core_); }

 private:
  Sequence& AppendCore(const std::shared_ptr<detail::Core>& t);
  Sequence& JoinCore(const std::shared_ptr<detail::Core>& t);
  Sequence& InsertCore(float at, const std::shared_ptr<detail::Core>& t);
};

Sequence NewSequence();

namespace detail {
Tween ToValue(std::function<float()> get, std::function<void(float)> set, float end, float seconds);
Tween ToValue(std::function<int()> get, std::function<void(int)> set, int end, float seconds);
Tween ToValue(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float seconds);
Tween ToValue(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds);
Tween ToValue(std::function<Color()> get, std::function<void(Color)> set, Color end, float seconds);
}  // namespace detail

// A generic value tween: getter and setter of the value, the end value, the duration. The value type is the
// getter's result (float, int, Vec2, Vec3 or Color), whatever the type of `end`; int values are rounded.
// When the getter or setter reaches into a scene object, Bind the tween to it so that it stops with it.
template <class Get, class Set, class End>
Tween To(Get&& get, Set&& set, End end, float seconds) {
  using V = std::decay_t<std::invoke_result_t<Get&>>;
  return detail::ToValue(std::function<V()>(std::forward<Get>(get)), std::function<void(V)>(std::forward<Set>(set)),
                         static_cast<V>(end), seconds);
}
// A value from `from` to `to`, handed to `onValue` on every update.
Tween Float(float from, float to, float seconds, std::function<void(float)> onValue);
// Calls fn after `seconds` (a sequence of one interval and one callback).
Sequence DelayedCall(float seconds, std::function<void()> fn, bool unscaledTime = false);

// Ties a tween to a target: Kill(target) finds it, and it stops silently once `alive` reads false.
void Bind(const Tween& t, const void* target, std::shared_ptr<AliveToken> alive);

// Every tween of a target, including tweens placed in sequences. Returns how many were found.
int Kill(const void* target, bool complete = false);
int Complete(const void* target);
int Pause(const void* target);
int Play(const void* target);
bool IsTweening(const void* target);
void KillAll(bool complete = false);
int ActiveCount();  // running or paused top-level tweens of the current engine

}  // namespace engine::tween
