#pragma once
// Named keyframe clips on one object: local position, scale, z rotation and the colour of the object's graphic,
// each a track of keys sampled linearly. A clip plays once (holding its last key) or loops.
//   {"type": "Animation", "playAutomatically": "idle",
//    "clips": {"idle": {"duration": 1.2, "loop": true,
//                       "position": [[0, 0, 0], [0.6, 0, 12], [1.2, 0, 0]],   (time, x, y)
//                       "scale": [[0, 1], [0.6, 1.05]],                       (time, s) or (time, x, y)
//                       "rotation": [[0, 0], [1.2, 360]],                     (time, degrees about z)
//                       "color": [[0, "#ffffffff"], [0.6, "#ffffff80"]]}}}
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {

struct AnimationClip {
  template <class V>
  struct Key {
    float time = 0;
    V value{};
  };
  float duration = 1;
  bool loop = false;
  std::vector<Key<Vec3>> position;
  std::vector<Key<Vec3>> scale;
  std::vector<Key<float>> rotation;
  std::vector<Key<Color>> color;

  // Reads a clip; unreadable keys are logged and skipped.
  static AnimationClip FromJson(const std::string& name, const nlohmann::json& fields);
};

class Animation : public Component {
 public:
  std::map<std::string, AnimationClip> clips;
  // Played when the component is first enabled; empty: nothing.
  std::string playAutomatically;
  bool useUnscaledTime = false;

  void AddClip(const std::string& name, AnimationClip clip) { clips[name] = std::move(clip); }
  // Starts the clip from its beginning; false (and a logged warning) for an unknown clip.
  bool Play(const std::string& name);
  // Stops where it is; the object keeps the values last shown.
  void Stop();
  bool isPlaying() const { return playing_; }
  bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
  const std::string& currentClip() const { return current_; }
  // Advances the playing clip by hand (Update calls this with the frame's delta).
  void Simulate(float seconds);
  // Shows `name` at `time` without playing it.
  void Sample(const std::string& name, float time);

  void ApplyJson(const nlohmann::json& fields);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(const AnimationClip& clip, float time);
  std::string current_;
  bool playing_ = false;
  bool autoPlayed_ = false;
  float time_ = 0;
};

}  // namespace engine
