#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Math.h"

// Bézier curves of control points.
class Bezier {
 public:
  // Samples at t = 0, step, 2 step, ... while t <= 1 (only t = 0 when count <= 1), then the last control point.
  static std::vector<engine::Vec2> draw_bezier_curves(const std::vector<engine::Vec2>& points, int count, float step);
  // The point at t of the curve of the first `count` control points.
  static engine::Vec2 bezier_interpolation_func(float t, const std::vector<engine::Vec2>& points, int count);
  // C(n, k) from the rows of Pascal's triangle.
  static std::uint64_t calc_combination_number(int n, int k);
};
