#pragma once
#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Behaviour attached to a scene object. Hooks follow the engine's order:
//   Awake and OnEnable run synchronously when the component is added to (or its object becomes) active;
//   Start runs at the start of the first frame in which the component is active and enabled, before Update;
//   OnDisable runs when the component or its object stops being active; OnDestroy at the end of the frame in
//   which Destroy was called. The component reads as absent to weak handles from the moment Destroy is called.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Routines run on this component and end when it is destroyed or its object is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The per-frame hooks: a component that does not override one leaves that pass the first time it runs.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 public:
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Once, when the app ends normally, before objects are destroyed.
  virtual void OnApplicationQuit() {}
  // Zero or more times a frame, one call per fixed step of game time (Time::fixedDeltaTime), before Update.
  virtual void FixedUpdate();

 private:
  friend class GameObject;
  friend class World;
  void Attach(GameObject* owner);
  void RefreshActive();  // runs Awake / OnEnable / OnDisable to match the current state
  void DestroyNow();     // marks dead, stops routines; hooks run later
  void LeavePass(unsigned pass);
  void SyncLive();  // tells the world whether the per-frame passes should visit this one

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  size_t slot_ = SIZE_MAX;  // index in the world's component list
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
