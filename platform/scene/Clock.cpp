/*
 * Turns each frame's real duration into a real and a scaled time step and sums both, while the
 * Time functions forward to the clock of Engine::Current(), so they need a live engine.
 */
#include "platform/scene/Clock.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace engine {

void Clock::Advance(double realDelta) {
  // The negated test also turns NaN into 0, which "realDelta < 0" would let through.
  if (!(realDelta >= 0)) realDelta = 0;
  unscaledDeltaTime_ = static_cast<float>(realDelta);
  unscaledTime_ += realDelta;
  // The cap applies before the scale: 1 s at a cap of 1/3 and scale 2 gives about 0.667 s.
  double scaled = std::min<double>(realDelta, maximumDeltaTime_) * timeScale_;
  deltaTime_ = static_cast<float>(scaled);
  time_ += scaled;
  ++frameCount_;
}

namespace Time {
float deltaTime() { return Engine::Current().clock().deltaTime(); }
float unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime(); }
double time() { return Engine::Current().clock().time(); }
double unscaledTime() { return Engine::Current().clock().unscaledTime(); }
float timeScale() { return Engine::Current().clock().timeScale(); }
float fixedDeltaTime() { return Engine::Current().clock().fixedDeltaTime(); }
void SetTimeScale(float s) { Engine::Current().clock().SetTimeScale(s); }
std::uint64_t frameCount() { return Engine::Current().clock().frameCount(); }
}  // namespace Time

}  // namespace engine
