/*
 * Advances tweens and sequences along a timeline and writes the resulting values through setters.
 * Handle methods edit a shared core, which waits in the manager's pending list until the next
 * Update, then moves through Advance, Goto and Apply. Goto turns an absolute position into a loop
 * and a local time; a tweener interpolates there, while a sequence moves its children by calling
 * their Goto. User callbacks run in the middle of these steps and may kill the core, so `active`
 * is tested again after them. Most structural settings are accepted only before the core starts,
 * because start values and placements are fixed from then on.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenCore.h"

namespace engine::tween {

namespace detail {

// ---- Core --------------------------------------------------------------------------------------------

double Core::FullDuration() const {
  // Endless loops give infinity, so the end test in Goto must check `loops` first;
  // SequenceCore::Add turns endless children into single loops to keep their length finite.
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(std::max(duration, 0.f)) * std::max(loops, 1);
}

// A zero duration returns 1 before the division, which is how an instant tween lands on its end
// value. A curve takes precedence over the ease.
float Core::Factor(double local) const {
  if (duration <= 0) return 1;
  float p = static_cast<float>(local / duration);
  return curve ? curve->Evaluate(p) : Evaluate(ease, p);
}

void Core::Advance(double dt) {
  // Written as a negated test so that NaN is turned into 0 along with negative steps.
  if (!(dt > 0)) dt = 0;
  elapsed += dt;
  if (elapsed < delay - kTimeEpsilon) return;
  // `elapsed` includes the delay while positions do not: with a delay of 0.2 and 0.25 elapsed, the
  // position is 0.05.
  Goto(std::max(0.0, elapsed - delay));
}

// Shows the state at an absolute position, measured without the delay and across all loops.
// Advance, ForceComplete and a parent sequence all come through here, so the position may also go
// backwards.
void Core::Goto(double position) {
  if (!active) return;
  if (!started) {
    // Set before Startup and the callback so that a nested call does not start the core twice.
    // Startup comes before onStart, so the callback already finds the start value captured.
    started = true;
    Startup();
    if (onStart) onStart();
    if (!active) return;
  }
  int loopCount = std::max(loops, 1);
  bool done;
  long long loop;
  double t;
  if (duration <= 0) {
    // With no length there are no loop boundaries to compute: finite loops finish at once on their
    // last loop, endless ones stay on loop 0 and never finish by themselves.
    done = loops >= 0;
    loop = done ? loopCount - 1 : 0;
    t = 0;
  } else if (loops >= 0 && position >= FullDuration() - kTimeEpsilon) {
    done = true;
    loop = loopCount - 1;
    t = duration;
  } else {
    // A position on a loop boundary belongs to the loop that just ended, so the frame that reaches the end
    // of a loop shows its end value.
    done = false;
    // With duration 2, position 4 gives loop 1 and t = 2, while 4.5 gives loop 2 and t = 0.5.
    // Position 0 would give loop -1, hence the lower bound.
    loop = std::max(0LL, static_cast<long long>(std::ceil((position - kTimeEpsilon) / duration)) - 1);
    t = std::clamp(position - static_cast<double>(loop) * duration, 0.0, static_cast<double>(duration));
  }
  // Odd Yoyo loops run in reverse: with duration 2, t = 0.5 is shown as local time 1.5.
  bool backwards = loopType == LoopType::Yoyo && (loop & 1);
  double local = backwards ? duration - t : t;
  lastLoop = loop;
  Apply(local, loop, backwards);
  if (!active) return;
  if (onUpdate) onUpdate();
  if (!active) return;
  // A loop counts as finished once t reaches its end. If a long frame goes from one completed loop
  // to position 3.5 with duration 1, `finished` is 3 and onStepComplete is raised twice. The
  // counter does not fall when the position moves back.
  long long finished = done ? loopCount : loop + (t >= duration - kTimeEpsilon ? 1 : 0);
  for (; completedLoops < finished && active; ++completedLoops)
    if (onStepComplete) onStepComplete();
  if (done && !complete) {
    // Set before the callback so that a ForceComplete made from it returns at once, and so that a
    // Restart made from it can clear the flag again.
    complete = true;
    if (onComplete && active) onComplete();
  } else if (!done) {
    // A parent sequence can move a finished child back below its end; clearing the flag lets it
    // complete again.
    complete = false;
  }
}

// Keeps `started`, so a replay uses the captured start value and does not raise onStart again.
// `elapsed` is left to the caller; Restart sets it to 0.
void Core::Rewind() {
  complete = false;
  lastLoop = 0;
  completedLoops = 0;
}

void Core::ForceComplete() {
  if (!active || complete) return;
  if (loops >= 0) {
    double end = FullDuration();
    // Skips what is left of the delay and keeps Elapsed() in step with the position shown.
    elapsed = delay + end;
    Goto(end);
    return;
  }
  // Infinite loops: the end of the current loop, then complete.
  if (!started) {
    started = true;
    Startup();
    if (onStart) onStart();
    if (!active) return;
  }
  bool backwards = loopType == LoopType::Yoyo && (lastLoop & 1);
  // A reversed Yoyo loop ends at local time 0, so an endless Yoyo tween caught in an odd loop
  // finishes on its start value. This branch bypasses Goto and raises neither onUpdate nor
  // onStepComplete.
  Apply(backwards ? 0 : duration, lastLoop, backwards);
  if (!active) return;
  complete = true;
  if (onComplete) onComplete();
}

void Core::Kill() {
  if (!active) return;
  // Cleared before the callback, so a Kill made from inside onKill does nothing. The function is
  // moved to a local so that it stays alive during the call even if the core's member is replaced.
  active = false;
  if (onKill) {
    auto fn = std::move(onKill);
    fn();
  }
}

// ---- Tweener -----------------------------------------------------------------------------------------

void Tweener::From(const Values* value) {
  // Swaps the two ends. With a current value of 5 and an end of 10, From() plays 10 to 5 and
  // From(2) plays 2 to 5. With a relative end of 3, From() plays 8 to 5.
  if (!get || !set) return;
  Values current = get();
  Values target = end;
  if (relative)
    for (int i = 0; i < components; ++i) target[i] += current[i];
  end = current;
  start = value ? *value : target;
  relative = false;
  // Keeps Startup from reading the getter, which by then returns the value written just below
  // instead of the original one.
  startKnown = true;
  set(start);
}

// Runs once, when the core first starts, and fixes both ends for good. The order matters: the
// start value, then relative ends, then rotation, then the path, which needs the start as its
// first point.
void Tweener::Startup() {
  if (!startKnown && get) start = get();
  if (!startKnown && relative)
    for (int i = 0; i < components; ++i) end[i] += start[i];
  if (isRotation) {
    for (int i = 0; i < components; ++i) {
      if (rotateMode == RotateMode::Fast) {
        // The remainder lies between -180 and 180. From 350 to 10 it is 20, so the end becomes 370
        // and the turn goes 20 degrees forwards instead of 340 back.
        float d = std::remainder(end[i] - start[i], 360.f);
        end[i] = start[i] + d;
      } else if (rotateMode == RotateMode::WorldAxisAdd || rotateMode == RotateMode::LocalAxisAdd) {
        // A relative end has already had the start added above; the test avoids adding it twice.
        if (!relative) end[i] += start[i];
      }
    }
  }
  if (isPath) BuildPath();
  startKnown = true;  // restarts keep the first start value
  relative = false;
}

void Tweener::Rewind() {
  Core::Rewind();
  // Before the start there may be no captured start value to write, so an unstarted tweener leaves
  // its target alone.
  if (started && set && TargetAlive()) Apply(0, 0, false);
}

void Tweener::Apply(double local, long long loop, bool /*backwards*/) {
  if (!set) return;
  float f = Factor(local);
  Values v{};
  if (isPath) {
    Vec3 p = PathPoint(f);
    if (loopType == LoopType::Incremental && !waypoints_.empty())
      p = p + (waypoints_.back() - waypoints_.front()) * static_cast<float>(loop);
    v = {p.x, p.y, p.z, 0};
  } else {
    float k = f + (loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.f);
    for (int i = 0; i < components; ++i) v[i] = start[i] + (end[i] - start[i]) * k;
  }
  set(v);
}

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, so consecutive segments
// join at their shared waypoint.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
          (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
         0.5f;
}

}  // namespace

// Turns the waypoints into a polyline with running lengths. `samples_` and `lengths_` stay
// parallel: for points at 0, 3 and 7 on a line, the lengths are 0, 3 and 7. PathPoint's binary
// search relies on them never decreasing. Points almost equal to the previous one are dropped, so
// they add no empty segments.
void Tweener::BuildPath() {
  waypoints_.clear();
  waypoints_.push_back({start[0], start[1], start[2]});
  for (Vec3 p : pathPoints)
    if ((p - waypoints_.back()).Length() > 1e-4f) waypoints_.push_back(p);
  samples_.clear();
  lengths_.clear();
  size_t segments = waypoints_.size() - 1;
  // A straight segment needs only its end point; the clamp keeps the division by `steps` valid.
  int steps = pathType == PathType::CatmullRom ? std::clamp(pathResolution, 1, 100) : 1;
  samples_.push_back(waypoints_.front());
  lengths_.push_back(0);
  for (size_t s = 0; s < segments; ++s) {
    // The first and last segments have no outer neighbour, so the end waypoint is used twice.
    Vec3 p0 = waypoints_[s == 0 ? 0 : s - 1], p1 = waypoints_[s], p2 = waypoints_[s + 1];
    Vec3 p3 = waypoints_[std::min(s + 2, waypoints_.size() - 1)];
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      Vec3 p = pathType == PathType::CatmullRom ? CatmullRom(p0, p1, p2, p3, t) : Lerp(p1, p2, t);
      lengths_.push_back(lengths_.back() + (p - samples_.back()).Length());
      samples_.push_back(p);
    }
  }
}

// Searches by distance instead of by segment, which gives constant speed at a linear ease. With
// lengths 0, 3 and 7, factor 0.5 means distance 3.5: index 2, an eighth of the way from 3 to 7.
Vec3 Tweener::PathPoint(float factor) const {
  if (samples_.size() < 2) return samples_.empty() ? Vec3{} : samples_.front();
  float total = lengths_.back();
  if (total <= 0) return samples_.back();
  float d = std::clamp(factor, 0.f, 1.f) * total;
  auto it = std::lower_bound(lengths_.begin(), lengths_.end(), d);
  // Distance 0 finds index 0, which has no sample before it, so the index starts at 1.
  size_t i = std::clamp<size_t>(it - lengths_.begin(), 1, lengths_.size() - 1);
  float seg = lengths_[i] - lengths_[i - 1];
  float t = seg > 0 ? (d - lengths_[i - 1]) / seg : 1;
  return Lerp(samples_[i - 1], samples_[i], t);
}

// ---- SequenceCore ------------------------------------------------------------------------------------

bool SequenceCore::Add(std::shared_ptr<Core> child, double at) {
  // Placement for Append, Join, Insert and callbacks. A refused child is left unchanged and stays
  // an independent tween.
  if (!child || child.get() == this) return false;
  if (started) {
    log::Warning("tween: a sequence cannot grow once it has started");
    return false;
  }
  if (child->inSequence || child->started) {
    log::Warning("tween: a tween already running or in a sequence cannot be added to a sequence");
    return false;
  }
  // Tells the manager to skip this core and drop it from its list at the next Update; from here on
  // the sequence owns it and drives it.
  child->inSequence = true;
  if (child->loops < 0) child->loops = 1;
  // The delay moves into the placement: added at 1 with a delay of 0.5, the child starts at 1.5.
  double placed = std::max(0.0, at) + std::max(0.f, child->delay);
  child->delay = 0;
  double full = child->FullDuration();
  // Keeps items sorted by start. Equal starts stay in the order they were added, so callbacks at
  // one time fire in that order.
  auto it = std::upper_bound(items.begin(), items.end(), placed,
                             [](double s, const Item& item) { return s < item.start; });
  items.insert(it, Item{std::move(child), placed, full});
  // Stored without the child's delay, so a later Join lines up with the requested time, not with
  // the delayed start.
  lastAddedStart = std::max(0.0, at);
  duration = std::max<float>(duration, static_cast<float>(placed + full));
  return true;
}

// Visits the sequence before its children, and nested sequences the same way.
void SequenceCore::ForEach(const std::function<void(Core&)>& fn) {
  fn(*this);
  for (auto& item : items) item.core->ForEach(fn);
}

void SequenceCore::Rewind() {
  // Runs from last to first, so when several children drive the same value, the start value of the
  // earliest is the one that remains.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->core->started) it->core->Rewind();
  Core::Rewind();
  // Item starts are never negative, so -1 lies before all of them and the next render treats
  // nothing as already passed.
  prevTime_ = -1;
  prevLoop_ = 0;
}

// Moves the children touched by the playhead between two times. Forward runs in start order, so a
// later child has the last word on a shared value; backward runs in the opposite order.
void SequenceCore::Render(double from, double to) {
  if (to >= from) {
    for (size_t i = 0; i < items.size() && active; ++i) {
      Item item = items[i];  // a callback may grow nothing, but keep a copy of the pointer anyway
      Core& c = *item.core;
      if (!c.active || !c.TargetAlive()) continue;
      double end = item.start + item.full;
      if (item.start > to + kTimeEpsilon || end < from) continue;
      if (end <= from && c.complete) continue;
      // Clamping brings a child to its exact end even if the frame jumps past it: going from 0.9
      // to 1.6, a child at 1.0 of length 0.5 gets position 0.5 and completes.
      c.Goto(std::clamp(to - item.start, 0.0, item.full));
    }
  } else {
    for (size_t i = items.size(); i-- > 0 && active;) {
      Item item = items[i];
      Core& c = *item.core;
      // Going backwards, children that never started have nothing to undo, and zero-length ones
      // are skipped, which keeps callbacks from firing in reverse.
      if (!c.active || !c.started || item.full <= 0 || !c.TargetAlive()) continue;
      double end = item.start + item.full;
      if (item.start > from || end < to) continue;
      c.Goto(std::clamp(to - item.start, 0.0, item.full));
    }
  }
}

void SequenceCore::Apply(double local, long long loop, bool /*backwards*/) {
  // The ease bends the sequence's own time, so it affects when the children play, not their values
  // directly.
  double time = duration > 0 ? Factor(local) * duration : 0;
  if (loop != prevLoop_) {
    bool wasBackwards = loopType == LoopType::Yoyo && (prevLoop_ & 1);
    // Finishes the loop being left before entering the new one; otherwise children and callbacks
    // near its end would be skipped when a frame crosses the boundary.
    Render(prevTime_, wasBackwards ? 0 : duration);
    if (!active) return;
    if (loopType == LoopType::Yoyo) {
      // An odd Yoyo loop enters from the end and moves down, which sends Render into its backward
      // branch. Other loop types rewind the children and play forward again.
      prevTime_ = (loop & 1) ? duration : -1;
    } else {
      for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->core->started) it->core->Rewind();
      prevTime_ = -1;
    }
    prevLoop_ = loop;
  }
  Render(prevTime_, time);
  prevTime_ = time;
}

// ---- Manager -----------------------------------------------------------------------------------------

void Manager::Add(std::shared_ptr<Core> core) { pending_.push_back(std::move(core)); }

// Merges waiting tweens, advances the top-level ones, then removes the finished. `tweens_` does
// not grow during the loop, because callbacks that create tweens only reach `pending_`.
void Manager::Update() {
  if (!pending_.empty()) {
    tweens_.insert(tweens_.end(), pending_.begin(), pending_.end());
    pending_.clear();
  }
  float dt = engine_.clock().deltaTime();
  float udt = engine_.clock().unscaledDeltaTime();
  size_t n = tweens_.size();  // tweens made during this update wait in pending_
  for (size_t i = 0; i < n; ++i) {
    Core* c = tweens_[i].get();
    if (!c->active || c->inSequence || !c->playing || c->complete) continue;
    if (!c->TargetAlive()) {
      // Sets the flag directly because Core::Kill would raise onKill.
      c->active = false;  // silently: the target is gone
      continue;
    }
    std::shared_ptr<Core> hold = tweens_[i];
    c->Advance(c->unscaled ? udt : dt);
  }
  // Removal waits until the loop is over so that indices stay valid. A core that completed is
  // killed here, so onKill follows onComplete; with autoKill off it stays in the list, idle, until
  // Restart.
  std::erase_if(tweens_, [](const std::shared_ptr<Core>& c) {
    if (c->inSequence || !c->active) return true;
    if (c->complete && c->autoKill) {
      c->Kill();
      return true;
    }
    return false;
  });
}

void Manager::ForAll(const std::function<void(Core&)>& fn) {
  // Takes the list by value, so callbacks that create tweens cannot invalidate the iteration and
  // the cores stay alive meanwhile. `pending_` is copied only after the first visit, so tweens
  // created during that visit are reached too.
  auto visit = [&](std::vector<std::shared_ptr<Core>> list) {
    // Children are reached through their sequence's ForEach; visiting them here as well would
    // count them twice.
    for (auto& c : list)
      if (c->active && !c->inSequence) c->ForEach(fn);
  };
  visit(tweens_);
  visit(pending_);
}

int Manager::ForTarget(const void* target, const std::function<void(Core&)>& fn) {
  if (!target) return 0;
  int count = 0;
  ForAll([&](Core& c) {
    // ForEach also passes on inactive children, and an earlier call of `fn` may have killed this
    // one, so `active` is tested here again.
    if (c.active && c.target == target) {
      ++count;
      fn(c);
    }
  });
  return count;
}

int Manager::ActiveCount() const {
  int n = 0;
  // Leaves out completed cores that are only waiting for the next Update to remove them.
  for (auto* list : {&tweens_, &pending_})
    for (auto& c : *list)
      if (c->active && !c->inSequence && !(c->complete && c->autoKill)) ++n;
  return n;
}

// Without a manager the core is held only by its handles, and nothing advances it.
void Register(const std::shared_ptr<Core>& core) {
  if (Manager* m = Manager::Current())
    m->Add(core);
  else
    log::Error("tween: no running engine; the tween will not play");
}

}  // namespace detail

using detail::Core;
using detail::Manager;
using detail::SequenceCore;
using detail::Tweener;

// ---- handles -----------------------------------------------------------------------------------------

template <class Self>
template <class F>
Self& TweenApi<Self>::Edit(F&& f) {
  if (core_) f(*core_);
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetEase(Ease ease) {
  // Factor prefers a curve, so an old one must be dropped for the ease to take effect.
  if (core_) core_->ease = ease, core_->curve.reset();
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetEase(const AnimationCurve& curve) {
  // Stores a copy, so the caller's curve need not outlive the tween.
  if (core_) core_->curve = std::make_shared<AnimationCurve>(curve);
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetDelay(float seconds) {
  // Ignored after the start, since moving the delay would shift the position already shown. NaN
  // and infinity become 0.
  if (core_ && !core_->started) core_->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetLoops(int loops, LoopType type) {
  // Any negative count becomes -1 for endless, and 0 becomes 1.
  if (core_ && !core_->started) core_->loops = loops < 0 ? -1 : std::max(loops, 1), core_->loopType = type;
  return self();
}
template <class Self>
Self& TweenApi<Self>::SetUpdate(bool unscaledTime) {
  // Manager::Update reads this for top-level cores only; a child follows the clock of its
  // sequence.
  return Edit([&](Core& c) { c.unscaled = unscaledTime; });
}
template <class Self>
Self& TweenApi<Self>::SetAutoKill(bool autoKill) {
  return Edit([&](Core& c) { c.autoKill = autoKill; });
}
template <class Self>
Self& TweenApi<Self>::SetTarget(const void* target) {
  // Changes only the key used by the by-target functions. The liveness token is set by Bind.
  return Edit([&](Core& c) { c.target = target; });
}
template <class Self>
Self& TweenApi<Self>::OnStart(std::function<void()> fn) {
  return Edit([&](Core& c) { c.onStart = std::move(fn); });
}
template <class Self>
Self& TweenApi<Self>::OnUpdate(std::function<void()> fn) {
  return Edit([&](Core& c) { c.onUpdate = std::move(fn); });
}
template <class Self>
Self& TweenApi<Self>::OnStepComplete(std::function<void()> fn) {
  return Edit([&](Core& c) { c.onStepComplete = std::move(fn); });
}
template <class Self>
Self& TweenApi<Self>::OnComplete(std::function<void()> fn) {
  return Edit([&](Core& c) { c.onComplete = std::move(fn); });
}
template <class Self>
Self& TweenApi<Self>::OnKill(std::function<void()> fn) {
  return Edit([&](Core& c) { c.onKill = std::move(fn); });
}
template <class Self>
void TweenApi<Self>::Kill(bool complete) {
  if (!core_) return;
  // Must come first, because ForceComplete does nothing once the core is inactive.
  if (complete) core_->ForceComplete();
  core_->Kill();
}
template <class Self>
void TweenApi<Self>::Complete() {
  if (!core_) return;
  core_->ForceComplete();
}
template <class Self>
void TweenApi<Self>::Pause() {
  if (core_) core_->playing = false;
}
template <class Self>
void TweenApi<Self>::Play() {
  if (core_) core_->playing = true;
}
template <class Self>
void TweenApi<Self>::TogglePause() {
  if (core_) core_->playing = !core_->playing;
}
template <class Self>
void TweenApi<Self>::Restart() {
  // A killed core leaves the manager's list and cannot be revived, and a child's time belongs to
  // its sequence. Called from OnComplete, a restart clears `complete` before the manager's removal
  // pass, so the tween survives and plays again.
  if (!core_ || !core_->active || core_->inSequence) return;
  core_->Rewind();
  core_->elapsed = 0;
  core_->playing = true;
}
template <class Self>
bool TweenApi<Self>::IsActive() const {
  return core_ && core_->active && !(core_->complete && core_->autoKill);
}
template <class Self>
bool TweenApi<Self>::IsPlaying() const {
  return IsActive() && core_->playing && !core_->complete;
}
template <class Self>
bool TweenApi<Self>::IsComplete() const {
  return core_ && core_->complete;
}
template <class Self>
float TweenApi<Self>::Duration(bool includeLoops) const {
  if (!core_) return 0;
  if (!includeLoops) return core_->duration;
  return core_->loops < 0 ? -1.f : static_cast<float>(core_->FullDuration());
}
template <class Self>
float TweenApi<Self>::Elapsed() const {
  return core_ ? static_cast<float>(std::max(0.0, core_->elapsed - core_->delay)) : 0.f;
}
template <class Self>
int TweenApi<Self>::CompletedLoops() const {
  if (!core_) return 0;
  return static_cast<int>(core_->completedLoops);
}
template <class Self>
const void* TweenApi<Self>::target() const {
  return core_ ? core_->target : nullptr;
}

// The member templates are defined in this source file, so these two instantiations are what other
// sources link against.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

namespace {

// Treats any core that is not a sequence as a Tweener. This holds because callback cores go
// straight into a sequence and are never wrapped in a handle.
Tweener* AsTweener(const std::shared_ptr<Core>& c) {
  return c && !c->IsSequence() ? static_cast<Tweener*>(c.get()) : nullptr;
}
SequenceCore* AsSequence(const std::shared_ptr<Core>& c) {
  return c && c->IsSequence() ? static_cast<SequenceCore*>(c.get()) : nullptr;
}

}  // namespace

Tween& Tween::SetRelative(bool relative) {
  if (auto* t = AsTweener(core_); t && !t->started) t->relative = relative;
  return *this;
}
Tween& Tween::From() {
  if (auto* t = AsTweener(core_); t && !t->started) t->From(nullptr);
  return *this;
}
Tween& Tween::From(float v) {
  // Fills all four slots, so one number works for a value of any component count.
  Tweener::Values values{v, v, v, v};
  if (auto* t = AsTweener(core_); t && !t->started) t->From(&values);
  return *this;
}
Tween& Tween::From(Vec2 v) {
  Tweener::Values values{v.x, v.y, 0, 0};
  if (auto* t = AsTweener(core_); t && !t->started) t->From(&values);
  return *this;
}
Tween& Tween::From(Vec3 v) {
  Tweener::Values values{v.x, v.y, v.z, 0};
  if (auto* t = AsTweener(core_); t && !t->started) t->From(&values);
  return *this;
}
Tween& Tween::From(Color v) {
  Tweener::Values values{v.r, v.g, v.b, v.a};
  if (auto* t = AsTweener(core_); t && !t->started) t->From(&values);
  return *this;
}

Sequence& Sequence::AppendCore(const std::shared_ptr<Core>& t) {
  // `duration` is the current end, including intervals, so the child starts after everything added
  // so far.
  if (auto* s = AsSequence(core_)) s->Add(t, s->duration);
  return *this;
}
Sequence& Sequence::JoinCore(const std::shared_ptr<Core>& t) {
  if (auto* s = AsSequence(core_)) s->Add(t, s->lastAddedStart);
  return *this;
}
Sequence& Sequence::InsertCore(float at, const std::shared_ptr<Core>& t) {
  if (auto* s = AsSequence(core_)) s->Add(t, std::isfinite(at) ? at : 0.f);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  // An interval is no item, only extra length. It leaves `lastAddedStart` alone, so a Join after
  // it still lines up with the last child.
  if (auto* s = AsSequence(core_); s && !s->started && std::isfinite(seconds) && seconds > 0) s->duration += seconds;
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  auto* s = AsSequence(core_);
  if (!s || s->started || !std::isfinite(seconds) || seconds <= 0) return *this;
  // Shifting all starts equally keeps the items sorted: 0 and 2 become 0.5 and 2.5 for an interval
  // of 0.5.
  for (auto& item : s->items) item.start += seconds;
  s->duration += seconds;
  s->lastAddedStart += seconds;
  return *this;
}

namespace {

// A zero-length core that only raises its OnComplete; sequence callbacks are made of these.
class CallbackCore : public Core {
 public:
  CallbackCore() : Core(false) {}

 protected:
  // There is no value to write; Goto still marks the core as done and raises onComplete.
  void Apply(double, long long, bool) override {}
};

std::shared_ptr<Core> MakeCallback(std::function<void()> fn) {
  auto c = std::make_shared<CallbackCore>();
  c->onComplete = std::move(fn);
  return c;
}

}  // namespace

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = AsSequence(core_)) s->Add(MakeCallback(std::move(fn)), s->duration);
  return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (auto* s = AsSequence(core_)) s->Add(MakeCallback(std::move(fn)), std::isfinite(at) ? at : 0.f);
  return *this;
}

// Registered while still empty, so children must be added before the sequence starts; Add refuses
// them afterwards.
Sequence NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  detail::Register(core);
  return Sequence(core);
}

// ---- generic tweens ----------------------------------------------------------------------------------

namespace {

// Common end of the typed overloads, which pack their values into the same float array. The getter
// is not called here but at the start, or by From, so the tween begins at the value current then.
Tween MakeTweener(int components, std::function<Tweener::Values()> get, std::function<void(const Tweener::Values&)> set,
                  Tweener::Values end, float seconds) {
  auto t = std::make_shared<Tweener>();
  t->components = components;
  t->get = std::move(get);
  t->set = std::move(set);
  t->end = end;
  t->duration = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
  detail::Register(t);
  return Tween(t);
}

}  // namespace

Tween detail::ToValue(std::function<float()> get, std::function<void(float)> set, float end, float seconds) {
  return MakeTweener(
      1, [get = std::move(get)] { return Tweener::Values{get ? get() : 0.f}; },
      [set = std::move(set)](const Tweener::Values& v) {
        if (set) set(v[0]);
      },
      {end}, seconds);
}

Tween detail::ToValue(std::function<int()> get, std::function<void(int)> set, int end, float seconds) {
  return MakeTweener(
      1, [get = std::move(get)] { return Tweener::Values{get ? static_cast<float>(get()) : 0.f}; },
      [set = std::move(set)](const Tweener::Values& v) {
        // Rounds to the nearest integer, halves away from zero: 2.5 gives 3, where a plain cast
        // would give 2.
        if (set) set(static_cast<int>(std::lround(v[0])));
      },
      {static_cast<float>(end)}, seconds);
}

Tween detail::ToValue(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float seconds) {
  return MakeTweener(
      2,
      [get = std::move(get)] {
        Vec2 v = get ? get() : Vec2{};
        return Tweener::Values{v.x, v.y};
      },
      [set = std::move(set)](const Tweener::Values& v) {
        if (set) set({v[0], v[1]});
      },
      {end.x, end.y}, seconds);
}

Tween detail::ToValue(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds) {
  return MakeTweener(
      3,
      [get = std::move(get)] {
        Vec3 v = get ? get() : Vec3{};
        return Tweener::Values{v.x, v.y, v.z};
      },
      [set = std::move(set)](const Tweener::Values& v) {
        if (set) set({v[0], v[1], v[2]});
      },
      {end.x, end.y, end.z}, seconds);
}

Tween detail::ToValue(std::function<Color()> get, std::function<void(Color)> set, Color end, float seconds) {
  return MakeTweener(
      4,
      [get = std::move(get)] {
        Color c = get ? get() : Color{};
        return Tweener::Values{c.r, c.g, c.b, c.a};
      },
      [set = std::move(set)](const Tweener::Values& v) {
        if (set) set({v[0], v[1], v[2], v[3]});
      },
      {end.r, end.g, end.b, end.a}, seconds);
}

Tween Float(float from, float to, float seconds, std::function<void(float)> onValue) {
  // Getter and setter share this storage, which lives as long as the tween and supplies `from` as
  // the start value.
  auto value = std::make_shared<float>(from);
  return To([value] { return *value; },
            [value, fn = std::move(onValue)](float v) {
              *value = v;
              if (fn) fn(v);
            },
            to, seconds);
}

Sequence DelayedCall(float seconds, std::function<void()> fn, bool unscaledTime) {
  Sequence s = NewSequence();
  // AppendInterval ignores zero, negative and non-finite times, so the callback then sits at 0 and
  // fires on the first update that plays the sequence.
  s.AppendInterval(seconds).AppendCallback(std::move(fn)).SetUpdate(unscaledTime);
  return s;
}

void Bind(const Tween& t, const void* target, std::shared_ptr<AliveToken> alive) {
  if (!t.core()) return;
  t.core()->target = target;
  t.core()->alive = std::move(alive);
}

// ---- by target ---------------------------------------------------------------------------------------

int Kill(const void* target, bool complete) {
  Manager* m = Manager::Current();
  if (!m) return 0;
  // The count covers matching children as well as top-level tweens; completing before killing lets
  // OnComplete run before OnKill.
  return m->ForTarget(target, [complete](Core& c) {
    if (complete) c.ForceComplete();
    c.Kill();
  });
}

int Complete(const void* target) {
  Manager* m = Manager::Current();
  // A completed child of a sequence is also killed, so that the sequence does not move it again.
  return m ? m->ForTarget(target,
                          [](Core& c) {
                            // A top-level tween is only completed here; the next Update removes it
                            // if autoKill is on.
                            c.ForceComplete();
                            if (c.inSequence) c.Kill();
                          })
           : 0;
}

int Pause(const void* target) {
  Manager* m = Manager::Current();
  return m ? m->ForTarget(target, [](Core& c) { c.playing = false; }) : 0;
}

int Play(const void* target) {
  Manager* m = Manager::Current();
  return m ? m->ForTarget(target, [](Core& c) { c.playing = true; }) : 0;
}

bool IsTweening(const void* target) {
  Manager* m = Manager::Current();
  // An empty visitor is enough, since only the count matters. Paused tweens count too.
  return m && m->ForTarget(target, [](Core&) {}) > 0;
}

void KillAll(bool complete) {
  Manager* m = Manager::Current();
  if (!m) return;
  // Sequences come before their children, so with `complete` the children have been moved to the
  // end by the time they are visited and killed themselves.
  m->ForAll([complete](Core& c) {
    if (complete) c.ForceComplete();
    c.Kill();
  });
}

int ActiveCount() {
  Manager* m = Manager::Current();
  return m ? m->ActiveCount() : 0;
}

}  // namespace engine::tween
