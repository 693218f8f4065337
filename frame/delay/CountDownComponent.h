#pragma once
#include <functional>
#include <map>

#include "frame/component/IComponent.h"
#include "frame/component/Singleton.h"

// A multicast callback without arguments; Add returns the id that Remove takes.
class TickEvent {
 public:
  int Add(std::function<void()> fn) {
    int id = next_++;
    handlers_[id] = std::move(fn);
    return id;
  }
  void Remove(int id) { handlers_.erase(id); }
  bool empty() const { return handlers_.empty(); }
  void Raise();

 private:
  std::map<int, std::function<void()>> handlers_;
  int next_ = 1;
};

// Counts scaled frame time and raises tick events every quarter second, half second, second, minute and hour.
// An accumulator goes back to 0 when its event fires (the overshoot is dropped), and each event fires at most
// once a frame.
class CountDownComponent : public IComponent, public PublishedInstance<CountDownComponent> {
 public:
  TickEvent SecondOneInFourEvent, SecondOneInTwoEvent, SecondEvent, MinuteEvent, HourEvent;

  void StartTipsTime() { _time = 0, isTime = true; }
  void StopTipsTime() { _time = 0, isTime = false; }
  void AddTipsUpdate();
  void RemoveTipsUpdate();
  void TipsUpdate() {}

  float _time = 0;
  bool isTime = false;

 protected:
  void Start() override { Publish(this); }
  void Update() override;

 private:
  float secondOneInTwo = 0, secondOneInFour = 0, second = 0, minute = 0, hour = 0;
  int tipsHandler_ = 0;
};
