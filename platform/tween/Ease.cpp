/*
 * Maps tween progress to an eased factor. Evaluate settles the default ease and the end points,
 * then splits the enum value into a curve family and a form. Each family supplies just its "in"
 * curve, from which Shape derives the out and in-out forms.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
Ease g_default = Ease::OutQuad;

float OutBounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  // The pieces are parabolas that meet at 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1,
  // and the second 0.25 + 0.75.
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

float InElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

// In, out and in-out forms of one "in" curve.
template <class F>
float Shape(int form, float t, F in) {
  switch (form) {
    case 0: return in(t);
    case 1: return 1 - in(1 - t);
    // For InOutQuad, 0.25 gives 0.5 * 0.5 / 2 = 0.125, and 0.75 mirrors it to 0.875.
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (ease == Ease::Unset) ease = g_default;
  if (ease == Ease::Unset) ease = Ease::OutQuad;
  // Fixed ends matter for curves that miss them: InExpo's formula nears 2^-10, not 0, as t falls
  // to 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  // Needs the enum to list each family as In, Out, InOut, in the order of the cases below.
  // OutCubic has index 7, so family 2 and form 1.
  int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  int family = index / 3, form = index % 3;
  switch (family) {
    case 0: return Shape(form, t, [](float x) { return 1 - std::cos(x * kPi / 2); });
    case 1: return Shape(form, t, [](float x) { return x * x; });
    case 2: return Shape(form, t, [](float x) { return x * x * x; });
    case 3: return Shape(form, t, [](float x) { return x * x * x * x; });
    case 4: return Shape(form, t, [](float x) { return x * x * x * x * x; });
    case 5: return Shape(form, t, [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * x - 10); });
    case 6: return Shape(form, t, [](float x) { return 1 - std::sqrt(std::max(0.f, 1 - x * x)); });
    case 7: return Shape(form, t, [](float x) { return x * x * ((kBack + 1) * x - kBack); });
    case 8: return Shape(form, t, InElastic);
    case 9: return Shape(form, t, [](float x) { return 1 - OutBounce(1 - x); });
  }
  return t;
}

Ease DefaultEase() { return g_default; }
void SetDefaultEase(Ease ease) { g_default = ease == Ease::Unset ? Ease::OutQuad : ease; }

}  // namespace engine::tween
