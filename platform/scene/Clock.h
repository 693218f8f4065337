#pragma once
#include <cstdint>

namespace engine {

// The one clock of an engine: game (scaled) and real (unscaled) time, advanced once per frame.
class Clock {
 public:
  // Advances by `realDelta` seconds of real time; the scaled delta is clamped to maximumDeltaTime.
  void Advance(double realDelta);

  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  std::uint64_t frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0.0001f ? s : 0.0001f; }

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  float timeScale_ = 1;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  float fixedDeltaTime_ = 0.02f;
  std::uint64_t frameCount_ = 0;
  int targetFrameRate_ = 45;
};

// Readings of the running engine's clock.
namespace Time {
float deltaTime();
float unscaledDeltaTime();
double time();
double unscaledTime();
float timeScale();
float fixedDeltaTime();
void SetTimeScale(float s);
std::uint64_t frameCount();
}  // namespace Time

}  // namespace engine
