/*
 * Builds keyframe curves from key lists, presets or JSON and samples them with cubic Hermite
 * interpolation. Keys pass through the constructor that sorts them by time, and Evaluate relies on
 * that order for its binary search. Evaluate keeps no state between calls, so times may be sampled
 * in any order.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  // Stable, so keys with equal times keep their given order. Inside the curve such a pair makes a
  // step, and at that exact time the later key wins.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& j) {
  const nlohmann::json* list = &j;
  if (j.is_object() && j.contains("keys")) list = &j["keys"];
  if (!list->is_array()) return {};
  std::vector<Key> keys;
  std::vector<bool> hasTangents;
  for (const auto& k : *list) {
    if (!k.is_array() || k.size() < 2 || !k[0].is_number() || !k[1].is_number()) return {};
    Key key{k[0].get<float>(), k[1].get<float>()};
    bool tangents = k.size() >= 4 && k[2].is_number() && k[3].is_number();
    if (tangents) key.inTangent = k[2].get<float>(), key.outTangent = k[3].get<float>();
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) return {};
    keys.push_back(key);
    hasTangents.push_back(tangents);
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    if (hasTangents[i]) continue;
    auto slope = [&](size_t a, size_t b) {
      float dt = keys[b].time - keys[a].time;
      return dt != 0 ? (keys[b].value - keys[a].value) / dt : 0.f;
    };
    // Keys (0,0), (1,2), (3,2) without tangents: the middle one gets in 2 and out 0, and the end
    // keys use their single slope on both sides.
    if (i > 0) keys[i].inTangent = slope(i - 1, i);
    if (i + 1 < keys.size()) keys[i].outTangent = slope(i, i + 1);
    if (i == 0) keys[i].inTangent = keys[i].outTangent;
    if (i + 1 == keys.size()) keys[i].outTangent = keys[i].inTangent;
  }
  return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads as the start
  if (time >= keys_.back().time) return keys_.back().value;
  // The two checks above leave time strictly between the first and last key, so next is neither
  // begin nor end and both neighbours exist.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
