#pragma once
#include <functional>
#include <string>
#include <vector>

// A stopwatch driven by its owner's UpdateTimer calls, with a one-shot end event and minute-second texts.
class GameTimer {
 public:
  using EventHander = std::function<void()>;

  explicit GameTimer(float second) : _endTime(second) {}

  void StartTimer() { _isTicking = true; }
  void StopTimer() { _isTicking = false; }
  void ContinueTimer() { _isTicking = true; }
  void ReStartTimer() { _currentTime = 0, _isTicking = true; }
  void ResetEndTimer(float second) { _endTime = second; }
  // Adds deltaTime while running; once the elapsed time passes the end time the timer stops and the
  // event is raised once.
  void UpdateTimer(float deltaTime);
  // Whole seconds left (end minus elapsed, each truncated) as MM:SS; minutes are not capped at 59.
  std::string CountDown() const;
  // Whole elapsed seconds as MM:SS.
  std::string TimerToStrng() const;

  // Main thread only; the returned id removes the handler.
  int AddTickEvent(EventHander handler);
  void RemoveTickEvent(int id);

  bool isTicking() const { return _isTicking; }
  float currentTime() const { return _currentTime; }
  float endTime() const { return _endTime; }

 private:
  struct Handler {
    int id;
    EventHander fn;
  };

  bool _isTicking = false;
  float _currentTime = 0;
  float _endTime;
  std::vector<Handler> tickEvent;
  int nextId_ = 1;
};
