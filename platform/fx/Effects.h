#pragma once
// Effects: particle systems, sprite-sheet animations and a skeletal-animation stand-in. Their logic runs in
// the components' Update on the scaled clock; what they show is set on engine::Image components (particles:
// pooled child objects named "Particle"; animations: the Image on their own object), which the UI renderer draws.
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {

class Image;

// ---- particles -----------------------------------------------------------------------------------------

enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };

class ParticleSystem : public Component {
 public:
  struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 1;
  };
  struct Particle {
    Vec3 position;  // local to the system
    Vec3 velocity;
    float age = 0, lifetime = 1;
    float size = 1;
    float rotation = 0;
    Color color;
  };

  // Authored settings.
  float duration = 1;  // one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float startDelay = 0;
  float startLifetime = 1;
  float startSpeed = 100;  // units per second, in a random direction within `spreadDegrees` around up
  float spreadDegrees = 360;
  Vec2 startSize{20, 20};  // random between x and y
  Color startColor = Color::White();
  Color endColor = Color::White();  // colour over lifetime
  float gravity = 0;                // units per second squared, downwards
  float rateOverTime = 0;           // particles per second
  std::vector<Burst> bursts;
  int maxParticles = 1000;
  std::string sprite;  // packed sprite path, e.g. "fx/particle/spark"
  ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Hierarchy;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  bool useUnscaledTime = false;

  void Play();                        // starts (or resumes) emitting; restarts a finished system
  void Stop(bool clear = false);      // stops emitting; live particles finish unless `clear`
  void Pause() { paused_ = true; }
  void Clear() { particles_.clear(); }
  void Emit(int count);
  void Simulate(float seconds);       // advances by hand (Update calls this with the frame's delta)
  void SetSeed(unsigned seed) { rng_.seed(seed); }

  bool isPlaying() const { return playing_ && !paused_; }
  bool isEmitting() const { return playing_ && !paused_ && !finishedCycle_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // True while emitting or while particles live (the engine's IsAlive of a particle system).
  bool HasParticlesOrEmitting() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return cycleTime_; }
  // The scale the particles are drawn with, following the scaling mode.
  Vec3 DrawScale() const;

  // Every particle system under `root` (itself included), inactive ones too.
  static std::vector<ParticleSystem*> InChildren(GameObject& root);
  void ApplyJson(const nlohmann::json& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Spawn();
  void SyncViews();

  std::vector<Particle> particles_;
  std::vector<Ref<GameObject>> views_;
  std::mt19937 rng_{12345};
  bool playing_ = false;
  bool paused_ = false;
  bool finishedCycle_ = false;
  float cycleTime_ = 0;  // time in the current cycle, delay included
  float emitCarry_ = 0;
};

// ---- sprite-sheet animation ----------------------------------------------------------------------------

// Named clips of sprite frames shown on the Image of the same object (added if missing).
class SpriteAnimation : public Component {
 public:
  struct Clip {
    std::vector<std::string> frames;  // packed sprite paths
    float frameRate = 12;
    bool loop = true;
  };
  std::map<std::string, Clip> clips;
  std::string defaultClip;
  bool playAutomatically = true;
  bool useUnscaledTime = false;
  bool setNativeSize = false;

  void AddClip(std::string name, Clip clip);
  bool Play(const std::string& name = "");  // false (and a logged warning) for an unknown clip
  void Stop();                              // holds the current frame
  bool isPlaying() const { return playing_; }
  bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
  const std::string& currentClip() const { return current_; }
  int currentFrame() const { return frame_; }
  const std::string& currentSprite() const;  // the frame's sprite path, empty when none
  // Called with the clip's name when a clip that does not loop reaches its end.
  std::function<void(const std::string&)> onComplete;

  void Simulate(float seconds);
  void ApplyJson(const nlohmann::json& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Show();
  std::string current_;
  bool playing_ = false;
  float time_ = 0;
  int frame_ = 0;
  std::string shown_;
};

// ---- skeletal animation stand-in ---------------------------------------------------------------------

// Plays named animations per track (the game uses track 0) and shows each as a run of sprite frames.
// An animation's authored duration decides when its Complete event fires: once for a one-shot, and at the
// end of every pass for a looping one. Animations come from a skeleton file ("skeleton": packed JSON path)
// or inline fields: {"animations": {"normal": {"duration": 1.2, "frames": ["fx/mascot/normal_0", ...]}}}.
class SkeletonGraphic : public Component {
 public:
  struct Animation {
    float duration = 1;
    std::vector<std::string> frames;
  };
  struct TrackEntry {
    std::string animation;
    bool loop = false;
    float time = 0;
    float delay = 0;
    bool complete = false;
  };
  using CompleteListener = std::function<void(const TrackEntry&)>;

  std::map<std::string, Animation> animations;
  std::string startingAnimation;
  bool startingLoop = true;
  float timeScale = 1;
  bool useUnscaledTime = false;

  // Replaces what the track plays. Returns nullptr (and logs) for an unknown animation.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  // Queues an animation after the track's current one (after `delay` seconds once that completes).
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  TrackEntry* GetCurrent(int track);
  bool HasAnimation(const std::string& name) const { return animations.count(name) != 0; }
  float AnimationDuration(const std::string& name) const;
  const std::string& currentSprite() const { return shown_; }

  int AddCompleteListener(CompleteListener fn);
  void RemoveCompleteListener(int id);

  void Simulate(float seconds);
  bool LoadSkeleton(const std::string& path);  // merges the file's animations; false when missing or malformed
  void ApplyJson(const nlohmann::json& fields);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ReadAnimations(const nlohmann::json& list);
  void Show();
  std::map<int, TrackEntry> tracks_;
  std::map<int, std::vector<TrackEntry>> queued_;
  std::map<int, CompleteListener> listeners_;
  int nextListener_ = 1;
  unsigned changes_ = 0;  // bumped whenever a track is set or cleared
  std::string shown_;
};

namespace fx {
// Registers "ParticleSystem", "SpriteAnimation", "Animation" and "SkeletonGraphic" with Template (done by InstallMedia).
void RegisterTemplateComponents();
}  // namespace fx

}  // namespace engine
