/*
 * Computes the heights of a reel's items as pure functions of the geometry built by Make. Heights
 * fall during a spin and wrap from bottom to top; with step 109 and nine items, top is 218, bottom
 * -763 and turn 981.
 */
#include "reward_sdk/scenes/slot/ReelMaths.h"

#include <algorithm>
#include <cmath>

#include "platform/tween/AnimationCurve.h"

namespace Drelmo::Sorvik::QXSDK::ReelMaths {

ReelGeometry Make(int count, float itemHeight, float interval) {
  ReelGeometry g;
  g.count = std::clamp(count, 0, 9);
  g.step = itemHeight + interval;
  g.top = 2 * g.step;
  g.bottom = -static_cast<float>(g.count - 2) * g.step;
  g.turn = static_cast<float>(g.count) * g.step;
  return g;
}

float StartHeight(const ReelGeometry& g, int index) { return g.step * static_cast<float>(1 - index); }

float TotalDistance(const ReelGeometry& g, float y, int turns) {
  float whole = g.turn * static_cast<float>(turns - 1);
  if (y >= 0) return whole + y;
  // An item below the centre must first run down to bottom, then two steps from top to the centre.
  // With nine items of step 109, y = -109 gives 654 + 218 = 872.
  return whole + std::fabs(y - g.bottom) + 2 * g.step;
}

float HeightAfter(const ReelGeometry& g, float start, float moved) {
  float toBottom = std::fabs(start - g.bottom);
  if (moved < toBottom) return start - moved;
  if (g.turn <= 0) return start;
  return g.top - std::fmod(moved - toBottom, g.turn);
}

float Snap(const ReelGeometry& g, float y) {
  if (g.step <= 0) return y;
  float snapped = std::round(y / g.step) * g.step;
  if (snapped <= g.bottom + g.step * 0.5f && g.turn > 0) snapped += g.turn;
  return snapped;
}

float Progress(const engine::AnimationCurve* curve, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (!curve || curve->empty()) return t;
  return curve->Evaluate(t);
}

}  // namespace Drelmo::Sorvik::QXSDK::ReelMaths
