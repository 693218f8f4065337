/*
 * Runs delayed actions and routine wake-ups from the main loop, which calls Run with the clock
 * readings and RunEndOfFrame later in the frame. Run first resumes woken routines, then fires due
 * entries from the scaled and unscaled queues, then tests waiting conditions. Sequence numbers
 * shared by timers and conditions give the order and hold back whatever is added during the phase.
 */
#include "platform/scene/Scheduler.h"

#include <cassert>

namespace engine {

namespace {
Scheduler* g_current = nullptr;
}

Scheduler::Scheduler() : previous_(g_current) { g_current = this; }
Scheduler::~Scheduler() {
  if (g_current == this) g_current = previous_;
}

Scheduler& Scheduler::Current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

void Scheduler::Push(bool scaled, double seconds, std::function<void()> action,
                     std::weak_ptr<RoutineState> routine, const Object* owner, TimerId id) {
  if (!(seconds > 0)) seconds = 0;  // negative and NaN delays mean "as soon as possible"
  double now = scaled ? scaledNow_ : unscaledNow_;
  // Due times count from the clock readings of the latest Run, not from the moment of the call.
  Entry e{now + seconds, nextSeq_++, id, std::move(action), std::move(routine),
          owner ? owner->Token() : nullptr, owner != nullptr};
  (scaled ? scaled_ : unscaled_).push(std::move(e));
}

Scheduler::TimerId Scheduler::After(double seconds, std::function<void()> action, bool scaled, const Object* owner) {
  TimerId id = nextId_++;
  Push(scaled, seconds, std::move(action), {}, owner, id);
  return id;
}

void Scheduler::Cancel(TimerId id) { cancelled_.insert(id); }

void Scheduler::ResumeAfter(std::weak_ptr<RoutineState> routine, double seconds, bool scaled) {
  // Id 0 marks an entry that can't be cancelled; timer ids start at 1.
  Push(scaled, seconds, nullptr, std::move(routine), nullptr, 0);
}

void Scheduler::ResumeNextFrame(std::weak_ptr<RoutineState> routine) {
  Push(false, 0, nullptr, std::move(routine), nullptr, 0);
}

void Scheduler::ResumeWhen(std::weak_ptr<RoutineState> routine, std::function<bool()> condition) {
  conditions_.push_back({nextSeq_++, std::move(routine), std::move(condition)});
}

void Scheduler::Wake(std::weak_ptr<RoutineState> routine) { woken_.push_back(std::move(routine)); }

void Scheduler::ResumeAtEndOfFrame(std::weak_ptr<RoutineState> routine) { endOfFrame_.push_back(std::move(routine)); }

void Scheduler::RunEndOfFrame() {
  // Moved out first, so a routine that waits again while resuming lands in the next batch.
  auto waiting = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& w : waiting)
    if (auto r = w.lock(); r && !r->done) r->Resume();
}

void Scheduler::Fire(Entry& e) {
  if (e.hasOwner && !(e.owner && e.owner->alive)) return;
  if (e.action) {
    e.action();
  } else if (auto r = e.routine.lock()) {
    r->Resume();
  }
}

void Scheduler::Run(double scaledNow, double unscaledNow) {
  scaledNow_ = scaledNow;
  unscaledNow_ = unscaledNow;
  // Taken before anything runs: entries added from here on get a sequence number at or above it
  // and wait for the next Run.
  const std::uint64_t limit = nextSeq_;

  // Routines woken by finished asynchronous work, in the order they were woken.
  auto woken = std::move(woken_);
  woken_.clear();
  for (auto& w : woken)
    if (auto r = w.lock()) r->Resume();

  // Checking the top is enough. An entry added during this Run is due no earlier than now and has
  // a higher number, so it sorts behind those still eligible.
  auto eligible = [&](Queue& q, double now) { return !q.empty() && q.top().due <= now && q.top().seq < limit; };
  for (;;) {
    bool s = eligible(scaled_, scaledNow), u = eligible(unscaled_, unscaledNow);
    if (!s && !u) break;
    // Due times on different clocks can't be compared, so the sequence number decides: with 7 on
    // top of scaled and 4 on top of unscaled, 4 goes first.
    Queue& q = (s && u) ? (scaled_.top().seq < unscaled_.top().seq ? scaled_ : unscaled_) : (s ? scaled_ : unscaled_);
    // Moving leaves `due` and `seq` intact, which pop() still compares. The entry leaves the queue
    // before it fires, as its action may push new ones.
    Entry e = std::move(const_cast<Entry&>(q.top()));
    q.pop();
    if (e.id && cancelled_.erase(e.id)) continue;
    Fire(e);
  }

  // Conditions registered before this phase are checked; those that hold resume in registration order.
  std::vector<Condition> keep;
  auto conditions = std::move(conditions_);
  conditions_.clear();
  for (auto& c : conditions) {
    auto r = c.routine.lock();
    if (!r || r->done) continue;
    if (c.seq < limit && c.condition()) {
      r->Resume();
    } else {
      keep.push_back(std::move(c));
    }
  }
  // Conditions added while routines resumed go after the kept ones, which preserves registration
  // order.
  for (auto& c : conditions_) keep.push_back(std::move(c));
  conditions_ = std::move(keep);
}

}  // namespace engine
