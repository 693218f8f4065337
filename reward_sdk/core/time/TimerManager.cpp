/*
 * Runs callbacks when their due time has passed on one of two clocks, each with its own table.
 * CallActionDelta and CallActionDelay check their arguments and hand over to Add, which draws ids
 * from one shared counter, so an id is found in at most one table. DoUpdate and DoFixUpdate
 * refresh the cached clock and then let Run fire what is due. Nothing fires unless these two are
 * called regularly.
 */
#include "reward_sdk/core/time/TimerManager.h"

#include <exception>
#include <limits>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/text/Culture.h"

namespace Drelmo::Sorvik::QXSDK {

// Each lock covers adding and erasing entries in one table. Neither is held while a callback runs:
// std::mutex is not recursive, so a callback that adds or deletes a timer would otherwise
// deadlock.
std::mutex TimerManager::locker;
std::mutex TimerManager::deltaTickDicLocker;

namespace {

double GameClock() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? e->clock().time() : 0;
}
double UnscaledClock() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e ? e->clock().unscaledTime() : 0;
}
std::string Num(double v) { return engine::text::InvariantText(v); }

}  // namespace

TimerManager& TimerManager::Instance() {
  static TimerManager instance;
  return instance;
}

// The clocks are read at creation, so a timer added before the first tick counts from now, not from 0.
TimerManager::TimerManager() { UpdateTimeStamp(); }

void TimerManager::Reset() {
  std::lock_guard a(locker);
  std::lock_guard b(deltaTickDicLocker);
  tickDict.clear();
  deltaTickDic.clear();
  timerid = 0;
  deltaTime = GameClock();
  unscaledTime = UnscaledClock();
}

bool TimerManager::Init() {
  // Only the numbering restarts; live timers stay, which is why Add has to skip ids in use.
  timerid = 0;
  UpdateTimeStamp();
  return true;
}

void TimerManager::UpdateTimeStamp() {
  deltaTime = GameClock();
  unscaledTime = UnscaledClock();
}

int TimerManager::Add(std::map<int, Tick>& table, std::mutex& lock, std::function<void()> func, double interval,
                      int count, double start, double clock) {
  // Init restarts the count while timers may still live: an id in use is passed over, so none is overwritten.
  int tid = 0;
  do {
    // Wraps to 1 at the largest int, keeping 0 free as the "no timer" result.
    timerid = timerid == std::numeric_limits<int>::max() ? 1 : timerid + 1;
    tid = timerid;
  } while (ContainTimer(tid));
  Tick tick;
  tick.tid = tid;
  tick.interval = interval;
  tick.count = count;
  tick.cbfunc = std::move(func);
  // `clock` is the reading cached by the last update, not a fresh one: with 10.0 cached and a
  // start of 2 the timer is due at 12.0.
  tick.start = start + clock;
  std::lock_guard guard(lock);
  table[tid] = std::move(tick);
  return tid;
}

int TimerManager::CallActionDelta(std::function<void()> func, double interval, int count, double start) {
  // A start of 0 means "wait one interval first", not "fire at once".
  if (start == 0) start = interval;
  if (interval < 0 || count < 0) {
    engine::log::Error("error add timer args:" + Num(interval) + "," + std::to_string(count) + "," + Num(start));
    return 0;
  }
  return Add(deltaTickDic, deltaTickDicLocker, std::move(func), interval, count, start, deltaTime);
}

int TimerManager::CallActionDelay(std::function<void()> func, double interval, int count, double start) {
  if (start == 0) start = interval;
  // Unlike CallActionDelta, a negative start is refused here; there it makes the timer due at the
  // next update.
  if (interval < 0 || count < 0 || start < 0) {
    engine::log::Error("error add timer args:" + Num(interval) + std::to_string(count) + Num(start));
    return 0;
  }
  return Add(tickDict, locker, std::move(func), interval, count, start, unscaledTime);
}

void TimerManager::DeleteTimer(int tid) {
  if (tickDict.count(tid)) {
    std::lock_guard guard(locker);
    tickDict.erase(tid);
  } else if (deltaTickDic.count(tid)) {
    std::lock_guard guard(deltaTickDicLocker);
    deltaTickDic.erase(tid);
  }
}

bool TimerManager::ContainTimer(int tid) const { return tickDict.count(tid) || deltaTickDic.count(tid); }

// The pointer stays valid while other timers are added, since map nodes do not move, but not after
// this timer is erased.
Tick* TimerManager::Find(int tid) {
  auto it = tickDict.find(tid);
  if (it != tickDict.end()) return &it->second;
  auto jt = deltaTickDic.find(tid);
  return jt != deltaTickDic.end() ? &jt->second : nullptr;
}

void TimerManager::PauseTimer(int tid) {
  if (Tick* t = Find(tid))
    t->pause = true;
  else
    engine::log::Error("pause timer no id:" + std::to_string(tid));
}

void TimerManager::RecoverTimer(int tid) {
  if (Tick* t = Find(tid))
    t->pause = false;
  else
    engine::log::Error("recover timer no id:" + std::to_string(tid));
}

void TimerManager::PauseAllTimer() {
  for (auto* table : {&tickDict, &deltaTickDic})
    for (auto& [id, t] : *table) t.pause = true;
}

void TimerManager::RecoverAllTimer() {
  for (auto* table : {&tickDict, &deltaTickDic})
    for (auto& [id, t] : *table) t.pause = false;
}

void TimerManager::SetFixTimerStatus(int tid, bool value) {
  if (Tick* t = Find(tid))
    t->fix = value;
  else
    engine::log::Error("set fix timer status no id:" + std::to_string(tid));
}

void TimerManager::CancelAllTime() {
  // Ids are gathered first because DeleteTimer erases from the maps being walked.
  std::vector<int> doomed;
  for (auto* table : {&tickDict, &deltaTickDic})
    for (auto& [id, t] : *table)
      if (!t.fix) doomed.push_back(id);
  for (int id : doomed) DeleteTimer(id);
}

void TimerManager::Run(std::map<int, Tick>& table, std::mutex& lock, double now, std::vector<int>& del,
                       std::vector<int>& temp) {
  if (table.empty()) return;
  del.clear();
  temp.clear();
  // Works from a snapshot of ids, so callbacks may change the table; a timer they add to it waits
  // for a later run.
  for (auto& [id, t] : table) temp.push_back(id);
  for (int id : temp) {
    auto it = table.find(id);
    // Pausing does not move the due time: a timer that came due while paused fires on the first
    // run after recovery.
    if (it == table.end() || it->second.pause || it->second.start > now) continue;
    // A copy, because a callback deleting its own timer would destroy the function while it runs.
    std::function<void()> callback = it->second.cbfunc;
    try {
      if (callback) callback();
    } catch (const std::exception& e) {
      engine::log::Error(std::string(e.what()) + "\n(no stack trace)");
    } catch (...) {
      engine::log::Error("unknown exception in a timer\n(no stack trace)");
    }
    it = table.find(id);  // the callback may have deleted its own timer
    if (it == table.end()) continue;
    it->second.count -= 1;
    // Counts from now, so missed intervals are not made up: due at 5 with interval 1 but run at
    // 7.5, it fires once and is next due at 8.5.
    it->second.start = now + it->second.interval;
    // A count of 3 ends after three firings; one that began at 0 goes to -1 and below, so it keeps
    // repeating.
    if (it->second.count == 0) del.push_back(id);
  }
  for (int id : del) {
    std::lock_guard guard(lock);
    table.erase(id);
  }
}

void TimerManager::DoUpdate() {
  deltaTime = GameClock();
  Run(deltaTickDic, deltaTickDicLocker, deltaTime, dellistInUpdate, templistInUpdate);
}

void TimerManager::DoFixUpdate() {
  unscaledTime = UnscaledClock();
  Run(tickDict, locker, unscaledTime, delListInFixedUpdate, tempListInFixedUpdate);
}

}  // namespace Drelmo::Sorvik::QXSDK
