#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace engine {

// The scene: root objects, the per-frame component list and the end-of-frame destroy queue.
class World {
 public:
  World();
  ~World();
  static World& Current();

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // "A/B/C": root A, then the path below it; a bare name: the first object of that name, depth-first over
  // the roots in order. Inactive objects are found only with includeInactive.
  GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;

  // Destroys every root that is not kept across scene changes.
  void LoadScene();
  // Destroys every object now, running their disable and destroy hooks (the app is shutting down).
  void DestroyAll();

  // Frame phases (called by the engine).
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroyed();
  void BroadcastFocus(bool focused);
  void BroadcastPause(bool paused);
  void BroadcastQuit();
  void RunFixedUpdates();

  size_t componentCount() const { return components_.size() - holes_; }

  // The per-frame passes; each component is in all of them until its base hook for one runs.
  enum Pass : unsigned { kFixedPass = 1, kUpdatePass = 2, kLatePass = 4, kAllPasses = 7 };

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* c);
  void Unregister(Component* c);
  void QueueStart(Component* c) { startQueue_.push_back(c); }
  void Bury(std::unique_ptr<GameObject> o) { deadObjects_.push_back(std::move(o)); }
  void Bury(std::unique_ptr<Component> c) { deadComponents_.push_back(std::move(c)); }
  void Compact();
  void LeavePass(size_t slot, unsigned pass) {
    if (slot < passes_.size()) passes_[slot] &= static_cast<std::uint8_t>(~pass);
  }
  // Beside the pass bits: started, enabled and active, not destroyed (kept by the component as those change).
  static constexpr unsigned kLive = 8;
  void SetLive(size_t slot, bool live) {
    if (slot >= passes_.size()) return;
    if (live) passes_[slot] |= kLive;
    else passes_[slot] &= static_cast<std::uint8_t>(~kLive);
  }
  template <class Fn>
  void ForEachLive(Fn fn);
  // The live components still in the pass, in the order they came; those that left are dropped from its list.
  template <class Fn>
  void RunPass(unsigned pass, Fn fn);
  static int PassIndex(unsigned pass) { return pass == kFixedPass ? 0 : pass == kUpdatePass ? 1 : 2; }

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;
  std::vector<std::uint8_t> passes_;  // beside components_: the passes each one still takes part in
  std::vector<size_t> members_[3];     // per pass, the slots in it (and some that have left, until the next run)
  size_t holes_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  World* previous_ = nullptr;
};

}  // namespace engine
