/*
 * Turns frame times into highlight moves with two clocks: phaseClock_ drives the schedule that
 * changes the step time and finally sets winning_, while timing_ counts towards the next move. A
 * target can stop the highlight only once winning_ is set. Each further target restarts the
 * schedule from the cell just reached.
 */
#include "reward_sdk/extensions/malls/RotaryStepper.h"

#include <algorithm>
#include <cmath>

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {

constexpr float kTick = 0.05f;
constexpr float kJumpStep = 0.02f;
constexpr float kSlowDown = 0.02f;
constexpr float kFastTime = 2.0f;
constexpr float kLastWait = 0.5f;

// With slowest at 1.0, less 1 gives 19 steps (1.0 down to 0.05) and less 4 gives 16 (0.05 up to
// 0.37). The 1e-3 keeps float error from adding a step.
int Steps(float slowest, int less) {
  return std::max(0, static_cast<int>(std::ceil(slowest / kTick - static_cast<float>(less) - 1e-3f)));
}

}  // namespace

RotaryStepper::RotaryStepper(int cells, float slowest) : cells_(cells), slowest_(slowest > 0 ? slowest : 1.0f) {}

bool RotaryStepper::Start(int target, bool jump) { return StartThree({target}, jump); }

bool RotaryStepper::StartThree(std::vector<int> targets, bool jump) {
  if (running_ || targets.empty() || cells_ <= 0) return false;
  for (int t : targets)
    if (t < 0 || t >= cells_) return false;
  targets_.assign(targets.begin(), targets.end());
  three_ = targets.size() > 1;
  halo_ = -1;
  running_ = true;
  BeginRun(jump);
  return true;
}

void RotaryStepper::BeginRun(bool jump) {
  jump_ = jump;
  timing_ = 0;
  if (jump) {
    stepTime_ = kJumpStep;
    winning_ = true;
    phase_ = 4;
    return;
  }
  winning_ = false;
  stepTime_ = slowest_;
  phase_ = 0;
  phaseSteps_ = 0;
  phaseClock_ = 0;
}

void RotaryStepper::AdvanceSchedule(float dt) {
  phaseClock_ += dt;
  // A long frame can pass several steps or phases; the time left over stays in phaseClock_.
  for (;;) {
    if (phase_ == 0 || phase_ == 2) {
      int total = Steps(slowest_, phase_ == 0 ? 1 : 4);
      if (phaseSteps_ >= total) {
        ++phase_, phaseSteps_ = 0;
        continue;
      }
      if (phaseClock_ < kTick) return;
      phaseClock_ -= kTick;
      stepTime_ += phase_ == 0 ? -kTick : kSlowDown;
      ++phaseSteps_;
    } else if (phase_ == 1 || phase_ == 3) {
      float wait = phase_ == 1 ? kFastTime : kLastWait;
      if (phaseClock_ < wait) return;
      phaseClock_ -= wait;
      if (phase_ == 3) winning_ = true;
      ++phase_;
    } else {
      return;
    }
  }
}

RotaryStepper::Frame RotaryStepper::Advance(float dt) {
  Frame f;
  f.halo = halo_;
  if (!running_) return f;
  AdvanceSchedule(dt);
  timing_ += dt;
  if (timing_ < stepTime_) return f;
  // The remainder is dropped, so a frame moves the highlight one cell at most.
  timing_ = 0;
  f.stepped = true;
  // Before the first move halo_ is -1: on 8 cells that move reports 7 as left and lands on 0.
  f.previous = halo_ < 0 ? cells_ - 1 : halo_;
  halo_ = (halo_ + 1) % cells_;
  f.halo = halo_;
  if (!winning_ || halo_ != targets_.front()) return f;
  f.selected = true;
  targets_.pop_front();
  if (targets_.empty()) {
    running_ = false;
    three_ = false;
    f.ended = true;
  } else {
    BeginRun(jump_);
  }
  return f;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
