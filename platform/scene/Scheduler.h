#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_set>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace engine {

// Timed actions and routine wake-ups, run once a frame on the main thread.
//
// Ordering: within a frame, due entries run in order of due time; entries due at the same moment run in the
// order they were scheduled (one sequence number across delays and routine waits). So when one long frame
// covers several due moments, everything due runs in that frame, earliest due first. An entry scheduled while
// the queue is running waits for the next frame, even a zero delay: nothing scheduled ever runs inline.
// Scaled entries follow game time (frozen at time scale 0); unscaled entries and next-frame waits follow real
// time. The two queues are merged by sequence number where both have due entries.
class Scheduler {
 public:
  using TimerId = std::uint64_t;

  Scheduler();
  ~Scheduler();
  static Scheduler& Current();

  // Runs `action` after `seconds`. When `owner` is given, the action is dropped if the owner is gone by then.
  TimerId After(double seconds, std::function<void()> action, bool scaled = true, const Object* owner = nullptr);
  void Cancel(TimerId id);

  void ResumeAfter(std::weak_ptr<RoutineState> routine, double seconds, bool scaled);
  void ResumeNextFrame(std::weak_ptr<RoutineState> routine);
  void ResumeWhen(std::weak_ptr<RoutineState> routine, std::function<bool()> condition);
  void ResumeAtEndOfFrame(std::weak_ptr<RoutineState> routine);
  void Wake(std::weak_ptr<RoutineState> routine);

  // The routine phase of a frame, at the given clock readings.
  void Run(double scaledNow, double unscaledNow);
  // The end-of-frame phase: routines waiting for the end of the frame resume in the order they began to wait.
  void RunEndOfFrame();

  double scaledNow() const { return scaledNow_; }
  double unscaledNow() const { return unscaledNow_; }
  size_t pendingCount() const {
    return scaled_.size() + unscaled_.size() + conditions_.size() + woken_.size() + endOfFrame_.size();
  }

 private:
  struct Entry {
    double due;
    std::uint64_t seq;
    TimerId id;
    std::function<void()> action;
    std::weak_ptr<RoutineState> routine;
    std::shared_ptr<AliveToken> owner;
    bool hasOwner;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };
  struct Condition {
    std::uint64_t seq;
    std::weak_ptr<RoutineState> routine;
    std::function<bool()> condition;
  };
  using Queue = std::priority_queue<Entry, std::vector<Entry>, Later>;

  void Push(bool scaled, double seconds, std::function<void()> action, std::weak_ptr<RoutineState> routine,
            const Object* owner, TimerId id);
  static void Fire(Entry& e);

  Queue scaled_, unscaled_;
  std::vector<Condition> conditions_;
  std::vector<std::weak_ptr<RoutineState>> woken_;
  std::vector<std::weak_ptr<RoutineState>> endOfFrame_;
  std::unordered_set<TimerId> cancelled_;
  std::uint64_t nextSeq_ = 1;
  TimerId nextId_ = 1;
  double scaledNow_ = 0, unscaledNow_ = 0;
  Scheduler* previous_ = nullptr;
};

}  // namespace engine
