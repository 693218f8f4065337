/*
 * Advances the elapsed time, raises the end event and formats the times; nothing moves unless the
 * owner calls UpdateTimer.
 */
#include "frame/timing/GameTimer.h"

#include "platform/text/Culture.h"

namespace {

std::string MinutesSeconds(int d) {
  const auto& inv = engine::Culture::Invariant();
  // Splits whole seconds by integer division: 125 gives 02:05.
  return engine::text::Format(d / 60, "D2", inv) + ":" + engine::text::Format(d - 60 * (d / 60), "D2", inv);
}

}  // namespace

void GameTimer::UpdateTimer(float deltaTime) {
  if (!_isTicking) return;
  _currentTime += deltaTime;
  if (_currentTime > _endTime) {
    // Cleared before the handlers run, so one that calls ReStartTimer leaves the timer running.
    _isTicking = false;
    auto handlers = tickEvent;  // a handler may add or remove handlers
    for (const auto& h : handlers)
      if (h.fn) h.fn();
  }
}

std::string GameTimer::CountDown() const {
  // With an end of 10 and 0.5 elapsed this still shows 00:10.
  return MinutesSeconds(static_cast<int>(_endTime) - static_cast<int>(_currentTime));
}

std::string GameTimer::TimerToStrng() const { return MinutesSeconds(static_cast<int>(_currentTime)); }

int GameTimer::AddTickEvent(EventHander handler) {
  tickEvent.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void GameTimer::RemoveTickEvent(int id) {
  std::erase_if(tickEvent, [id](const Handler& h) { return h.id == id; });
}
