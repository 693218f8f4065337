/*
 * Drives three visual effects on UI objects: particles, frame-by-frame sprite clips and
 * track-based skeleton animations drawn as sprite frames. Each component's Update passes the
 * scaled or unscaled frame time to its Simulate, which can also be called by hand. Particles are
 * simulated as plain data and copied to child images in LateUpdate, while the other two pick a
 * frame and show it through ShowSprite. ApplyJson reads authored fields over the current values,
 * and the template registration at the end creates the components by type name.
 */
#include "platform/fx/Effects.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/fx/Animation.h"
#include "platform/json/JsonParse.h"
#include "platform/log/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine {

using nlohmann::json;

namespace {

// Absorbs float rounding, so that a time a hair short of a boundary counts as having reached it.
constexpr float kEpsilon = 1e-5f;
constexpr float kPi = 3.14159265358979f;

// Authored fields: a wrong type reads as the default.
float Num(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<float>() : fallback;
}
int Int(const json& j, const char* key, int fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<int>() : fallback;
}
bool Bool(const json& j, const char* key, bool fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
std::string Str(const json& j, const char* key, const std::string& fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
// Entries that are not strings are left out, which moves later ones forward.
std::vector<std::string> Strings(const json& j, const char* key) {
  std::vector<std::string> out;
  auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  for (const json& s : *it)
    if (s.is_string()) out.push_back(s.get<std::string>());
  return out;
}

float Delta(bool unscaled) { return unscaled ? Time::unscaledDeltaTime() : Time::deltaTime(); }

// Shows a packed sprite on the object's Image, adding one (that takes no taps) on first use.
void ShowSprite(GameObject* object, const std::string& path, bool nativeSize) {
  // An empty path leaves the sprite already shown in place.
  if (!object || path.empty()) return;
  Image* image = object->GetComponent<Image>();
  if (!image) {
    image = object->AddComponent<Image>();
    // Set only on an Image added here; an existing one keeps its own tap setting.
    image->SetRaycastTarget(false);
  }
  image->SetSprite(Sprites::Load(path));
  if (nativeSize) image->SetNativeSize();
}

}  // namespace

// ---- ParticleSystem ----------------------------------------------------------------------------------

void ParticleSystem::Awake() {}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

// During a running cycle this only lifts a pause. After Stop, or once a one-shot system has ended
// its emission, the cycle starts again from 0. Particles still alive are kept.
void ParticleSystem::Play() {
  if (!playing_ || finishedCycle_) {
    cycleTime_ = 0;
    emitCarry_ = 0;
    finishedCycle_ = false;
  }
  playing_ = true;
  paused_ = false;
}

// Without `clear`, live particles go on moving and ageing, because Simulate handles them before it
// looks at playing_.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  paused_ = false;
  if (clear) particles_.clear();
}

// Works whether or not the system is playing. Particles beyond maxParticles are dropped, not saved
// for later, and a negative maximum counts as 0.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i) Spawn();
}

void ParticleSystem::Spawn() {
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  // 90 degrees points up and the spread is centred on it: a spread of 60 gives directions from 60
  // to 120 degrees.
  float angle = (90.f + (unit(rng_) - 0.5f) * std::clamp(spreadDegrees, 0.f, 360.f)) * kPi / 180.f;
  Particle p;
  p.velocity = {std::cos(angle) * startSpeed, std::sin(angle) * startSpeed, 0};
  // Kept above zero because Simulate divides the age by it.
  p.lifetime = std::max(startLifetime, 0.001f);
  p.size = Lerp(startSize.x, startSize.y, unit(rng_));
  p.rotation = unit(rng_) * 360.f;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // The negated test also turns away a NaN step.
  if (paused_ || !(dt > 0)) return;
  // Ageing comes before emission, so a particle born in this call stays at age 0 and in place
  // until the next one.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    float k = Clamp01(p.age / p.lifetime);
    p.color = {Lerp(startColor.r, endColor.r, k), Lerp(startColor.g, endColor.g, k), Lerp(startColor.b, endColor.b, k),
               Lerp(startColor.a, endColor.a, k)};
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - kEpsilon; });
  if (!playing_) return;
  // A one-shot system that has stopped emitting counts as playing until its last particle dies.
  if (finishedCycle_) {
    if (particles_.empty()) playing_ = false;
    return;
  }
  // The lower bound keeps the cycle loop below from running on a zero or negative duration.
  float cycle = std::max(duration, 0.01f);
  // Emits for the window [a, b) of the cycle (times after the start delay).
  auto window = [&](float a, float b) {
    // The window is half open, so a burst on the border of two windows fires once. A burst set at
    // the cycle's length or later does not fire. Bursts go before the steady rate and so get the
    // room under maxParticles first.
    for (const Burst& burst : bursts)
      if (burst.time >= a - kEpsilon && burst.time < b - kEpsilon) Emit(burst.count);
    // Carries fractions between frames: a rate of 10 at 0.016 s adds 0.16 a frame, so the seventh
    // frame reaches 1.12, emits one and keeps 0.12. The carry is reduced even if Emit hits the
    // maximum, so no backlog builds up.
    emitCarry_ += std::max(rateOverTime, 0.f) * (b - a);
    int n = static_cast<int>(std::floor(emitCarry_ + kEpsilon));
    emitCarry_ -= n;
    Emit(n);
  };
  float before = cycleTime_ - startDelay;
  cycleTime_ += dt;
  float after = cycleTime_ - startDelay;
  if (after < 0) return;
  // Cuts off the part of the step inside the start delay: with a delay of 0.5, going from 0.4 to
  // 0.6 emits for [0, 0.1).
  before = std::max(before, 0.f);
  int guard = 0;
  // One long step may cover several cycles: a looping 1 s system given 2.5 s emits for two full
  // cycles and then for [0, 0.5). The guard limits a call to 1000 cycles.
  while (after >= cycle - kEpsilon && guard++ < 1000) {
    window(before, cycle);
    if (!looping) {
      finishedCycle_ = true;
      if (particles_.empty()) playing_ = false;
      return;
    }
    before = 0;
    after -= cycle;
    // Rewinds to just after the start delay, so the delay is waited for only in the first cycle.
    cycleTime_ = startDelay + std::max(after, 0.f);
    after = std::max(after, 0.f);
  }
  window(before, after);
}

void ParticleSystem::Update() { Simulate(Delta(useUnscaledTime)); }

void ParticleSystem::LateUpdate() { SyncViews(); }

Vec3 ParticleSystem::DrawScale() const {
  switch (scalingMode) {
    case ParticleSystemScalingMode::Local: return transform().localScale();
    case ParticleSystemScalingMode::Hierarchy: return transform().lossyScale();
    case ParticleSystemScalingMode::Shape: break;
  }
  return Vec3::One();
}

// Gives particle i the child image i. Indices shift when particles die, so position, size,
// rotation and colour are written again on each call.
void ParticleSystem::SyncViews() {
  if (sprite.empty()) return;
  // Children may have been destroyed elsewhere; dropping their empty references keeps views_[i]
  // usable below.
  std::erase_if(views_, [](const Ref<GameObject>& v) { return !v; });
  Vec3 lossy = transform().lossyScale(), draw = DrawScale();
  auto ratio = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  // Children inherit the full hierarchy scale, so it is divided out. In Local mode with a local
  // scale of 0.5 under a parent of 2, lossy is 1 and draw 0.5, giving 0.5. A zero scale gives 0
  // instead of a division by zero.
  Vec3 childScale{ratio(draw.x, lossy.x), ratio(draw.y, lossy.y), 1};
  if (!particles_.empty() && (sortingOrder != 0 || sortingLayerName != "Default")) {
    // The renderer orders UI by canvases: a sorted system draws through its own overriding canvas.
    auto* canvas = gameObject()->GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    canvas->SetSortingLayerName(sortingLayerName);
  }
  for (size_t i = 0; i < particles_.size(); ++i) {
    if (i == views_.size()) {
      GameObject* v = GameObject::Create("Particle", gameObject());
      v->transform().SetIsRect(true);
      auto* image = v->AddComponent<Image>();
      image->SetRaycastTarget(false);
      image->SetSprite(Sprites::Load(sprite));
      views_.emplace_back(v);
    }
    GameObject* v = views_[i].get();
    const Particle& p = particles_[i];
    v->SetActive(true);
    // The offset is scaled like the size, so spacing and particles shrink together.
    v->transform().SetLocalPosition({p.position.x * childScale.x, p.position.y * childScale.y, 0});
    v->transform().SetLocalScale(childScale);
    v->transform().SetSizeDelta({p.size, p.size});
    v->transform().SetLocalEulerAngles({0, 0, p.rotation});
    if (auto* image = v->GetComponent<Image>()) image->SetColor(p.color);
  }
  // Spare children are hidden and kept for reuse, so their number follows the largest particle
  // count drawn.
  for (size_t i = particles_.size(); i < views_.size(); ++i)
    if (views_[i]->activeSelf()) views_[i]->SetActive(false);
}

std::vector<ParticleSystem*> ParticleSystem::InChildren(GameObject& root) {
  return root.GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::ApplyJson(const json& f) {
  duration = Num(f, "duration", duration);
  looping = Bool(f, "looping", looping);
  playOnAwake = Bool(f, "playOnAwake", playOnAwake);
  startDelay = std::max(0.f, Num(f, "startDelay", startDelay));
  startLifetime = Num(f, "startLifetime", startLifetime);
  startSpeed = Num(f, "startSpeed", startSpeed);
  spreadDegrees = Num(f, "spread", spreadDegrees);
  if (f.contains("startSize")) startSize = JsonVec2(f["startSize"], startSize);
  if (f.contains("startColor")) startColor = JsonColor(f["startColor"], startColor);
  // Must follow the read of startColor: without an "endColor" the particles keep their start
  // colour throughout.
  endColor = f.contains("endColor") ? JsonColor(f["endColor"], startColor) : startColor;
  gravity = Num(f, "gravity", gravity);
  rateOverTime = Num(f, "rate", rateOverTime);
  maxParticles = Int(f, "maxParticles", maxParticles);
  sprite = Str(f, "sprite", sprite);
  std::string mode = Str(f, "scalingMode", "");
  if (mode == "Local") scalingMode = ParticleSystemScalingMode::Local;
  if (mode == "Hierarchy") scalingMode = ParticleSystemScalingMode::Hierarchy;
  if (mode == "Shape") scalingMode = ParticleSystemScalingMode::Shape;
  sortingOrder = Int(f, "sortingOrder", sortingOrder);
  sortingLayerName = Str(f, "sortingLayer", sortingLayerName);
  useUnscaledTime = Bool(f, "unscaledTime", useUnscaledTime);
  if (f.contains("seed") && f["seed"].is_number_unsigned()) SetSeed(f["seed"].get<unsigned>());
  if (auto it = f.find("bursts"); it != f.end() && it->is_array()) {
    // An authored list replaces the earlier bursts, and an empty one removes them.
    bursts.clear();
    for (const json& b : *it)
      if (b.is_object()) bursts.push_back({Num(b, "time", 0), std::max(0, Int(b, "count", 1))});
  }
}

// ---- SpriteAnimation ---------------------------------------------------------------------------------

void SpriteAnimation::AddClip(std::string name, Clip clip) {
  // The first clip added becomes the default. The name is copied here before the next line moves
  // it away.
  if (defaultClip.empty()) defaultClip = name;
  clips[std::move(name)] = std::move(clip);
}

// An empty name plays the default clip. An unknown one leaves the current clip running.
bool SpriteAnimation::Play(const std::string& name) {
  const std::string& which = name.empty() ? defaultClip : name;
  auto it = clips.find(which);
  if (it == clips.end()) {
    log::Warning("SpriteAnimation: no clip \"" + which + "\" on " + gameObject()->name());
    return false;
  }
  current_ = which;
  playing_ = true;
  time_ = 0;
  frame_ = 0;
  Show();
  return true;
}

void SpriteAnimation::Stop() { playing_ = false; }

const std::string& SpriteAnimation::currentSprite() const {
  // Gives the returned reference something lasting to point to when there is no frame.
  static const std::string none;
  auto it = clips.find(current_);
  if (it == clips.end() || it->second.frames.empty()) return none;
  // Clamped because the clip may have been replaced by one with fewer frames since frame_ was set.
  return it->second.frames[std::min<size_t>(frame_, it->second.frames.size() - 1)];
}

void SpriteAnimation::Simulate(float dt) {
  if (!playing_ || !(dt > 0)) return;
  auto it = clips.find(current_);
  if (it == clips.end() || it->second.frames.empty()) return;
  const Clip& clip = it->second;
  int n = static_cast<int>(clip.frames.size());
  // A frame rate of zero or less shows each frame for one second.
  float frameTime = clip.frameRate > 0 ? 1.f / clip.frameRate : 1.f;
  time_ += dt;
  float length = frameTime * n;
  if (clip.loop) {
    // At 10 frames a second, four frames last 0.4 s, so time 0.45 wraps to 0.05 and shows frame 0.
    // The epsilon makes a time just under the length wrap too; the next line removes the small
    // negative it can leave.
    time_ = std::fmod(time_ + kEpsilon, length) - kEpsilon;
    if (time_ < 0) time_ = 0;
    frame_ = std::min(n - 1, static_cast<int>((time_ + kEpsilon) / frameTime));
  } else if (time_ >= length - kEpsilon) {
    frame_ = n - 1;
    playing_ = false;
    Show();
    // The callback may start another clip, which changes current_, so it gets a copy. It runs
    // last, with playing_ already false, so whatever it starts is not overwritten here.
    std::string name = current_;
    if (onComplete) onComplete(name);
    return;
  } else {
    frame_ = std::min(n - 1, static_cast<int>((time_ + kEpsilon) / frameTime));
  }
  Show();
}

void SpriteAnimation::Show() {
  const std::string& path = currentSprite();
  // Avoids loading and setting the same sprite again on frames where nothing changed.
  if (path == shown_) return;
  shown_ = path;
  ShowSprite(gameObject(), path, setNativeSize);
}

void SpriteAnimation::Awake() {}

void SpriteAnimation::OnEnable() {
  // Restarts the default clip on every enable, not only the first.
  if (playAutomatically && !defaultClip.empty()) Play(defaultClip);
}

void SpriteAnimation::Update() { Simulate(Delta(useUnscaledTime)); }

void SpriteAnimation::ApplyJson(const json& f) {
  if (auto it = f.find("clips"); it != f.end() && it->is_object()) {
    for (auto& [name, c] : it->items()) {
      if (!c.is_object()) continue;
      // The JSON object is walked in key order, so without a "defaultClip" and with none set
      // before, the alphabetically first name becomes the default.
      AddClip(name, Clip{Strings(c, "frames"), Num(c, "frameRate", 12), Bool(c, "loop", true)});
    }
  }
  defaultClip = Str(f, "defaultClip", defaultClip);
  playAutomatically = Bool(f, "playAutomatically", playAutomatically);
  setNativeSize = Bool(f, "nativeSize", setNativeSize);
  useUnscaledTime = Bool(f, "unscaledTime", useUnscaledTime);
}

// ---- SkeletonGraphic ---------------------------------------------------------------------------------

float SkeletonGraphic::AnimationDuration(const std::string& name) const {
  auto it = animations.find(name);
  return it == animations.end() ? 0.f : it->second.duration;
}

// Replaces what the track plays and drops what was queued behind it. Raising changes_ tells a
// Simulate in progress that the tracks have changed.
SkeletonGraphic::TrackEntry* SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loop) {
  if (!HasAnimation(name)) {
    log::Warning("SkeletonGraphic: no animation \"" + name + "\" on " + gameObject()->name());
    return nullptr;
  }
  queued_.erase(track);
  ++changes_;
  TrackEntry& e = tracks_[track];
  e = TrackEntry{name, loop};
  Show();
  return &e;
}

SkeletonGraphic::TrackEntry* SkeletonGraphic::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  if (!HasAnimation(name)) {
    log::Warning("SkeletonGraphic: no animation \"" + name + "\" on " + gameObject()->name());
    return nullptr;
  }
  auto it = tracks_.find(track);
  if (it == tracks_.end()) {
    TrackEntry* e = SetAnimation(track, name, loop);
    // SetAnimation can't have returned null, as the name was checked above.
    e->delay = std::max(0.f, delay);
    return e;
  }
  auto& queue = queued_[track];
  queue.push_back(TrackEntry{name, loop, 0, std::max(0.f, delay)});
  // Points into the queue, so it should be used before the queue changes again.
  return &queue.back();
}

// The image is not touched, so the last frame stays visible if no other track is left.
void SkeletonGraphic::ClearTrack(int track) {
  ++changes_;
  tracks_.erase(track);
  queued_.erase(track);
}

void SkeletonGraphic::ClearTracks() {
  ++changes_;
  tracks_.clear();
  queued_.clear();
}

SkeletonGraphic::TrackEntry* SkeletonGraphic::GetCurrent(int track) {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : &it->second;
}

int SkeletonGraphic::AddCompleteListener(CompleteListener fn) {
  int id = nextListener_++;
  listeners_[id] = std::move(fn);
  return id;
}

void SkeletonGraphic::RemoveCompleteListener(int id) { listeners_.erase(id); }

void SkeletonGraphic::Simulate(float dt) {
  if (!(dt > 0)) return;
  dt *= std::max(timeScale, 0.f);
  // Listeners may add or clear tracks, which would upset a direct walk. Ids are collected first
  // and each is looked up again before use.
  std::vector<int> ids;
  for (auto& [track, entry] : tracks_) ids.push_back(track);
  for (int track : ids) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) continue;
    TrackEntry& e = it->second;
    float step = dt;
    // The delay uses up time first: a delay of 0.3 and a step of 0.5 leave 0.2 for the animation,
    // while a step of 0.1 only shortens the delay to 0.2.
    if (e.delay > 0) {
      float used = std::min(e.delay, step);
      e.delay -= used;
      step -= used;
      if (e.delay > kEpsilon) continue;
      e.delay = 0;
    }
    if (e.complete && !e.loop) continue;
    e.time += step;
    float length = AnimationDuration(e.animation);
    int passes = 0;
    // Each pass reports one completion: a looping 1 s animation at time 2.5 reports two and goes
    // on at 0.5. A length of zero completes at once.
    while (passes < 100 && (length <= 0 || e.time >= length - kEpsilon)) {
      ++passes;
      // Taken before the entry is rewound or marked, so listeners see it as it was on reaching the
      // end.
      TrackEntry finished = e;
      if (e.loop && length > 0) {
        e.time = std::max(0.f, e.time - length);
      } else {
        e.time = std::max(length, 0.f);
        e.complete = true;
      }
      // Also guards the reference e: a listener that clears the track destroys the entry, so e is
      // not used again once the counter has moved.
      unsigned changes = changes_;
      // Copied so that a listener may add or remove listeners during the round.
      auto listeners = listeners_;
      for (auto& [id, fn] : listeners)
        if (fn) fn(finished);
      // A listener may have set or cleared the track: what it set stands.
      if (changes != changes_) break;
      // A queued entry takes over at the end of the current pass, even from a looping animation.
      // Time left over from this step is not passed on to it.
      auto q = queued_.find(track);
      if (q != queued_.end() && !q->second.empty()) {
        e = q->second.front();
        q->second.erase(q->second.begin());
        break;
      }
      // Also stops a looping animation of zero length from reporting up to 100 completions in one
      // call.
      if (e.complete || length <= 0) break;
    }
  }
  Show();
}

void SkeletonGraphic::Show() {
  if (tracks_.empty()) return;
  // Only the first track decides the picture; the others just keep time and report completions.
  const TrackEntry& e = tracks_.begin()->second;
  auto it = animations.find(e.animation);
  if (it == animations.end() || it->second.frames.empty()) return;
  const auto& frames = it->second.frames;
  int n = static_cast<int>(frames.size());
  float length = it->second.duration;
  // Spreads the frames evenly over the duration: with 4 frames in 1 s, time 0.5 gives frame 2, and
  // time 1 gives 4, clamped to 3. A zero duration shows the last frame.
  int index = length > 0 ? static_cast<int>((e.time + kEpsilon) / length * n) : n - 1;
  const std::string& path = frames[std::clamp(index, 0, n - 1)];
  if (path == shown_) return;
  shown_ = path;
  ShowSprite(gameObject(), path, false);
}

void SkeletonGraphic::Awake() {
  // An animation set before this runs is kept instead of the authored start.
  if (!startingAnimation.empty() && tracks_.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Start() {}

void SkeletonGraphic::Update() { Simulate(Delta(useUnscaledTime)); }

void SkeletonGraphic::ReadAnimations(const json& list) {
  if (!list.is_object()) return;
  for (auto& [name, a] : list.items()) {
    if (!a.is_object()) continue;
    // Entries are merged by name, and a repeated name replaces the earlier animation. A missing
    // duration reads as 1 s, a negative one as 0.
    animations[name] = Animation{std::max(0.f, Num(a, "duration", 1)), Strings(a, "frames")};
  }
}

bool SkeletonGraphic::LoadSkeleton(const std::string& path) {
  std::string file = path;
  // "hero" becomes "hero.json", while "hero.json" stays. The length test comes first so that the
  // subtraction can't wrap round.
  if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
  auto text = Assets::ReadText(file);
  if (!text) {
    log::Error("SkeletonGraphic: skeleton not found: " + file);
    return false;
  }
  auto parsed = ParsePlainJson(*text);
  if (!parsed || !parsed->is_object() || !parsed->contains("animations")) {
    log::Error("SkeletonGraphic: malformed skeleton: " + file);
    return false;
  }
  ReadAnimations((*parsed)["animations"]);
  return true;
}

void SkeletonGraphic::ApplyJson(const json& f) {
  if (auto s = Str(f, "skeleton", ""); !s.empty()) LoadSkeleton(s);
  // Read after the skeleton file so that animations written inline replace those of the same name
  // from the file.
  if (auto it = f.find("animations"); it != f.end()) ReadAnimations(*it);
  startingAnimation = Str(f, "startingAnimation", startingAnimation);
  startingLoop = Bool(f, "loop", startingLoop);
  timeScale = Num(f, "timeScale", timeScale);
  useUnscaledTime = Bool(f, "unscaledTime", useUnscaledTime);
}

// ---- templates ---------------------------------------------------------------------------------------

namespace fx {

// The strings are the "type" values used in templates. Each factory adds the component to the
// object and then applies its authored fields.
void RegisterTemplateComponents() {
  Template::RegisterComponent("ParticleSystem", [](GameObject& o, const json& f) -> Component* {
    auto* c = o.AddComponent<ParticleSystem>();
    c->ApplyJson(f);
    return c;
  });
  Template::RegisterComponent("SpriteAnimation", [](GameObject& o, const json& f) -> Component* {
    auto* c = o.AddComponent<SpriteAnimation>();
    c->ApplyJson(f);
    return c;
  });
  Template::RegisterComponent("Animation", [](GameObject& o, const json& f) -> Component* {
    auto* c = o.AddComponent<Animation>();
    c->ApplyJson(f);
    return c;
  });
  Template::RegisterComponent("SkeletonGraphic", [](GameObject& o, const json& f) -> Component* {
    auto* c = o.AddComponent<SkeletonGraphic>();
    c->ApplyJson(f);
    return c;
  });
}

}  // namespace fx

}  // namespace engine
