/*
 * Reads keyframe clips from JSON and plays them on the object's transform and graphic. FromJson
 * turns each track into a list of keys sorted by time, which the sampling relies on. Play,
 * Simulate and Sample all end in Apply, which samples the tracks at one time and writes just those
 * that have keys. The playing clip is remembered by name and looked up again on each step, so
 * clips may be replaced or removed while one is running.
 */
#include "platform/fx/Animation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {

using nlohmann::json;

// Declared without a body: a track of a value type that has no specialisation below fails at link
// time.
template <class V>
V Mix(const V& a, const V& b, float t);
template <>
float Mix(const float& a, const float& b, float t) { return Lerp(a, b, t); }
template <>
Vec3 Mix(const Vec3& a, const Vec3& b, float t) { return Lerp(a, b, t); }
template <>
Color Mix(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The track's value at `time`: the first key before the first, the last after the last, linear between.
template <class V>
std::optional<V> SampleTrack(const std::vector<AnimationClip::Key<V>>& keys, float time) {
  // No value tells Apply to leave that property as it is.
  if (keys.empty()) return std::nullopt;
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    // Two keys at the same time make a jump: at exactly that time the earlier one is shown, just
    // after it the later one.
    if (time <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      // For keys 10 at 0 s and 20 at 0.6 s, time 0.3 gives t = 0.5 and the value 15.
      float t = span > 0 ? (time - keys[i - 1].time) / span : 1;
      return Mix(keys[i - 1].value, keys[i].value, t);
    }
  }
  return keys.back().value;
}

// `read` gets the whole key and returns nullopt if it can't use it. It may index k[1] freely,
// since keys with fewer than two elements are dropped first.
template <class V, class Read>
std::vector<AnimationClip::Key<V>> ReadTrack(const std::string& clip, const json& fields, const char* track,
                                             Read read) {
  std::vector<AnimationClip::Key<V>> keys;
  auto it = fields.find(track);
  if (it == fields.end()) return keys;
  if (!it->is_array()) {
    log::Warning("Animation clip \"" + clip + "\": track " + track + " is not a list");
    return keys;
  }
  for (const json& k : *it) {
    if (!k.is_array() || k.size() < 2 || !k[0].is_number()) {
      log::Warning("Animation clip \"" + clip + "\": unreadable key in " + track);
      continue;
    }
    std::optional<V> value = read(k);
    if (!value) {
      log::Warning("Animation clip \"" + clip + "\": unreadable value in " + track);
      continue;
    }
    keys.push_back({k[0].get<float>(), *value});
  }
  // SampleTrack needs ascending times. The sort is stable so that keys with equal times keep their
  // authored order, which decides the direction of a jump.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return keys;
}

bool Numbers(const json& k, size_t from) {
  for (size_t i = from; i < k.size(); ++i)
    if (!k[i].is_number()) return false;
  return true;
}

}  // namespace

// Input that is not an object yields a default clip of one second with no tracks, which plays
// without changing anything.
AnimationClip AnimationClip::FromJson(const std::string& name, const json& f) {
  AnimationClip clip;
  if (!f.is_object()) {
    log::Warning("Animation clip \"" + name + "\" is not an object");
    return clip;
  }
  if (auto d = f.find("duration"); d != f.end() && d->is_number()) clip.duration = std::max(0.0f, d->get<float>());
  if (auto l = f.find("loop"); l != f.end() && l->is_boolean()) clip.loop = l->get<bool>();
  clip.position = ReadTrack<Vec3>(name, f, "position", [](const json& k) -> std::optional<Vec3> {
    // x and y are both required and z defaults to 0, so [0.6, 0, 12] gives {0, 12, 0}.
    if (k.size() < 3 || !Numbers(k, 1)) return std::nullopt;
    return Vec3{k[1].get<float>(), k[2].get<float>(), k.size() > 3 ? k[3].get<float>() : 0.0f};
  });
  clip.scale = ReadTrack<Vec3>(name, f, "scale", [](const json& k) -> std::optional<Vec3> {
    if (!Numbers(k, 1)) return std::nullopt;
    // A single number scales x and y alike: [0.6, 1.05] gives {1.05, 1.05, 1}.
    if (k.size() == 2) return Vec3{k[1].get<float>(), k[1].get<float>(), 1};
    return Vec3{k[1].get<float>(), k[2].get<float>(), k.size() > 3 ? k[3].get<float>() : 1.0f};
  });
  clip.rotation = ReadTrack<float>(name, f, "rotation", [](const json& k) -> std::optional<float> {
    if (!k[1].is_number()) return std::nullopt;
    return k[1].get<float>();
  });
  clip.color = ReadTrack<Color>(name, f, "color", [](const json& k) -> std::optional<Color> {
    // Passed as the fallback with negative channels, so getting it back marks the colour as
    // unreadable.
    const Color none{-1, -1, -1, -1};
    Color c = JsonColor(k[1], none);
    if (c == none) return std::nullopt;
    return c;
  });
  return clip;
}

// An unknown name leaves the clip that is playing untouched. A known one restarts from 0, even if
// it is already running.
bool Animation::Play(const std::string& name) {
  auto it = clips.find(name);
  if (it == clips.end()) {
    log::Warning("Animation on " + gameObject()->name() + ": no clip \"" + name + "\"");
    return false;
  }
  current_ = name;
  playing_ = true;
  time_ = 0;
  // Shows the first pose at once instead of at the next Update.
  Apply(it->second, 0);
  return true;
}

void Animation::Stop() { playing_ = false; }

void Animation::Simulate(float seconds) {
  if (!playing_) return;
  auto it = clips.find(current_);
  if (it == clips.end()) {
    playing_ = false;
    return;
  }
  const AnimationClip& clip = it->second;
  time_ += seconds;
  if (clip.loop) {
    // Wraps the running time: 2.7 s in a 1.2 s clip samples at 0.3. A zero duration is kept away
    // from fmod, which would return NaN.
    float t = clip.duration > 0 ? std::fmod(time_, clip.duration) : 0;
    Apply(clip, t);
    return;
  }
  if (time_ >= clip.duration) {
    // Samples at the duration, not at time_, so a long frame can't overshoot the end pose. Keys
    // later than the duration are not reached.
    Apply(clip, clip.duration);
    playing_ = false;
    return;
  }
  Apply(clip, time_);
}

void Animation::Sample(const std::string& name, float time) {
  auto it = clips.find(name);
  if (it != clips.end()) Apply(it->second, time);
}

void Animation::Apply(const AnimationClip& clip, float time) {
  Transform& t = transform();
  if (auto p = SampleTrack(clip.position, time)) t.SetLocalPosition(*p);
  if (auto s = SampleTrack(clip.scale, time)) t.SetLocalScale(*s);
  if (auto r = SampleTrack(clip.rotation, time)) {
    // Only z is animated; x and y are read back so that they keep their values.
    Vec3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, e.y, *r});
  }
  if (auto c = SampleTrack(clip.color, time))
    if (auto* g = GetComponent<Graphic>()) g->SetColor(*c);
}

void Animation::OnEnable() {
  // The automatic clip starts once per component: disabling and enabling again does not restart
  // it. While the name is empty the flag stays unset, so a name given later still works at the
  // next enable.
  if (autoPlayed_ || playAutomatically.empty()) return;
  autoPlayed_ = true;
  Play(playAutomatically);
}

void Animation::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animation::ApplyJson(const json& f) {
  if (auto c = f.find("clips"); c != f.end()) {
    if (c->is_object()) {
      // Merges into the existing clips: an equal name is replaced, others stay.
      for (auto it = c->begin(); it != c->end(); ++it) clips[it.key()] = AnimationClip::FromJson(it.key(), it.value());
    } else {
      log::Warning("Animation: \"clips\" is not an object");
    }
  }
  if (auto p = f.find("playAutomatically"); p != f.end() && p->is_string()) playAutomatically = p->get<std::string>();
  if (auto u = f.find("useUnscaledTime"); u != f.end() && u->is_boolean()) useUnscaledTime = u->get<bool>();
}

}  // namespace engine
