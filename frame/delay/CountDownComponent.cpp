/*
 * Adds frame time to five independent counters and raises the matching event when one reaches its
 * period.
 */
#include "frame/delay/CountDownComponent.h"

#include <vector>

#include "platform/scene/Clock.h"

void TickEvent::Raise() {
  // Handlers run from a copy, so they may add or remove handlers meanwhile; one removed during the
  // raise still runs this time.
  std::vector<std::function<void()>> snapshot;
  snapshot.reserve(handlers_.size());
  for (auto& [id, fn] : handlers_) snapshot.push_back(fn);
  for (auto& fn : snapshot)
    if (fn) fn();
}

void CountDownComponent::Update() {
  float dt = engine::Time::deltaTime();
  secondOneInTwo += dt, secondOneInFour += dt, second += dt, minute += dt, hour += dt;
  if (second >= 1) SecondEvent.Raise(), second = 0;
  if (secondOneInTwo >= 0.5f) SecondOneInTwoEvent.Raise(), secondOneInTwo = 0;
  if (secondOneInFour >= 0.25f) SecondOneInFourEvent.Raise(), secondOneInFour = 0;
  if (minute >= 60) MinuteEvent.Raise(), minute = 0;
  if (hour >= 3600) HourEvent.Raise(), hour = 0;
}

void CountDownComponent::AddTipsUpdate() {
  // Ids start at 1, so 0 means not subscribed and a repeated call adds nothing.
  if (!tipsHandler_) tipsHandler_ = SecondEvent.Add([this] { TipsUpdate(); });
}

void CountDownComponent::RemoveTipsUpdate() {
  if (tipsHandler_) SecondEvent.Remove(tipsHandler_), tipsHandler_ = 0;
}
