#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// An authored curve: keyframes joined by cubic Hermite segments. Outside the first and last key the
// curve holds the end values (clamped).
class AnimationCurve {
 public:
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
  };

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Key> keys);
  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: a smooth S from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  // Reads [[time, value, inTangent?, outTangent?], ...] or {"keys": [...]}. Keys without tangents get the
  // slopes of their neighbouring segments. Malformed input gives an empty curve (which evaluates to 0).
  static AnimationCurve FromJson(const nlohmann::json& j);

  float Evaluate(float time) const;
  const std::vector<Key>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Key> keys_;
};

}  // namespace engine
