#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Drelmo::Sorvik::QXSDK {

// One timer: due at `start`, `count` firings left (0 or below repeats), every `interval` seconds.
struct Tick {
  int tid = 0;
  double start = 0;
  int count = 0;
  double interval = 0;
  std::function<void()> cbfunc;
  bool pause = false;
  bool fix = false;  // survives CancelAllTime
};

// Repeating callbacks, ticked by the SDK host object once per frame: CallActionDelta timers on the game clock
// (DoUpdate), CallActionDelay timers on the unscaled clock (DoFixUpdate). Ids start at 1; 0 names no timer.
class TimerManager {
 public:
  static TimerManager& Instance();

  int CallActionDelta(std::function<void()> func, double interval, int count, double start = 0);
  int CallActionDelay(std::function<void()> func, double interval, int count, double start = 0);
  void DeleteTimer(int tid);
  bool ContainTimer(int tid) const;
  void PauseTimer(int tid);
  void RecoverTimer(int tid);
  void PauseAllTimer();
  void RecoverAllTimer();
  void SetFixTimerStatus(int tid, bool value);
  void CancelAllTime();
  bool Init();
  void UpdateTimeStamp();
  void DoUpdate();
  void DoFixUpdate();

  // Empties both tables and restarts the ids (tests).
  void Reset();

 private:
  TimerManager();
  Tick* Find(int tid);
  int Add(std::map<int, Tick>& table, std::mutex& lock, std::function<void()> func, double interval, int count,
          double start, double clock);
  void Run(std::map<int, Tick>& table, std::mutex& lock, double now, std::vector<int>& del, std::vector<int>& temp);

  std::map<int, Tick> tickDict;
  std::map<int, Tick> deltaTickDic;
  static std::mutex locker;
  static std::mutex deltaTickDicLocker;
  double deltaTime = 0;
  double unscaledTime = 0;
  int timerid = 0;
  std::vector<int> dellistInUpdate, templistInUpdate;
  std::vector<int> delListInFixedUpdate, tempListInFixedUpdate;
};

}  // namespace Drelmo::Sorvik::QXSDK
