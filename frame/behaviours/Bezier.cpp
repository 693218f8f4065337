/*
 * Evaluates a Bézier curve as a weighted sum of its control points and samples it at even steps of
 * t. draw_bezier_curves calls bezier_interpolation_func for each sample, which takes its binomial
 * factors from calc_combination_number. Both cut count down to the number of points given.
 */
#include "frame/behaviours/Bezier.h"

#include <algorithm>
#include <cmath>

std::uint64_t Bezier::calc_combination_number(int n, int k) {
  if (n < 0 || k < 0 || k > n) return 0;
  std::vector<std::uint64_t> row{1};
  for (int i = 1; i <= n; ++i) {
    std::vector<std::uint64_t> next(static_cast<size_t>(i) + 1, 1);
    // Each inner entry adds the two above it: row 1 2 1 leads to 1 3 3 1, so C(3, 1) is 3.
    for (int j = 1; j < i; ++j) next[static_cast<size_t>(j)] = row[static_cast<size_t>(j) - 1] + row[static_cast<size_t>(j)];
    row = std::move(next);
  }
  return row[static_cast<size_t>(k)];
}

engine::Vec2 Bezier::bezier_interpolation_func(float t, const std::vector<engine::Vec2>& points, int count) {
  count = std::min(count, static_cast<int>(points.size()));
  engine::Vec2 p{};
  for (int i = 0; i < count; ++i) {
    // Three points at t = 0.5 get the weights 0.25, 0.5 and 0.25.
    float w = static_cast<float>(calc_combination_number(count - 1, i)) * std::pow(1 - t, float(count - 1 - i)) *
              std::pow(t, float(i));
    p = p + points[static_cast<size_t>(i)] * w;
  }
  return p;
}

std::vector<engine::Vec2> Bezier::draw_bezier_curves(const std::vector<engine::Vec2>& points, int count, float step) {
  std::vector<engine::Vec2> out;
  count = std::min(count, static_cast<int>(points.size()));
  if (count <= 1 || !(step > 0)) {
    out.push_back(bezier_interpolation_func(0, points, count));
  } else {
    // Counting steps keeps the float sum from skipping t = 1.
    for (int i = 0;; ++i) {
      float t = static_cast<float>(i) * step;
      // The tolerance admits a t that rounding pushed just past 1; min then brings it back.
      if (t > 1 + 1e-6f) break;
      out.push_back(bezier_interpolation_func(std::min(t, 1.f), points, count));
    }
  }
  if (count > 0) out.push_back(points[static_cast<size_t>(count) - 1]);
  return out;
}
