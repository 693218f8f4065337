/*
 * Drives a component's life from a few flags. RefreshActive compares the wanted state with the
 * hooks that have already run and fires Awake, OnEnable or OnDisable to catch up, then queues
 * Start with the world. SyncLive passes the resulting state to the world for its per-frame passes.
 * Routines belong to the component and are stopped when it is destroyed.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/scene/ChangeSignal.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

Component::~Component() {
  MarkDead();
  for (auto& r : routines_) r->Stop();
  if (owner_ && slot_ != SIZE_MAX) owner_->world().Unregister(this);
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::Update() { LeavePass(World::kUpdatePass); }
void Component::LateUpdate() { LeavePass(World::kLatePass); }
void Component::FixedUpdate() { LeavePass(World::kFixedPass); }

void Component::LeavePass(unsigned pass) {
  if (owner_) owner_->world().LeavePass(slot_, pass);
}

void Component::SyncLive() {
  if (owner_) owner_->world().SetLive(slot_, !destroyed_ && started_ && enabledCalled_);
}

void Component::Attach(GameObject* owner) { owner_ = owner; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on || destroyed_) return;
  enabled_ = on;
  ChangeSignal::Mark();
  RefreshActive();
}

bool Component::isActiveAndEnabled() const {
  return !destroyed_ && enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::RefreshActive() {
  bool active = owner_->activeInHierarchy() && !destroyed_;
  // awoken_ is set before the call, so a nested refresh from inside Awake can't run it twice.
  // Awake may also destroy the component or deactivate its object, hence the fresh checks after
  // it.
  if (active && !awoken_) {
    awoken_ = true;
    Awake();
    if (destroyed_) return;
    active = owner_->activeInHierarchy();
  }
  bool on = active && enabled_;
  if (on && !enabledCalled_) {
    enabledCalled_ = true;
    SyncLive();
    OnEnable();
    // startQueued_ keeps a component that is disabled and enabled again before its Start from
    // being queued twice.
    if (!started_ && !startQueued_ && !destroyed_) {
      startQueued_ = true;
      owner_->world().QueueStart(this);
    }
  } else if (!on && enabledCalled_ && !destroyed_) {
    enabledCalled_ = false;
    SyncLive();
    OnDisable();
  }
}

void Component::DestroyNow() {
  if (destroyed_) return;
  destroyed_ = true;
  SyncLive();
  MarkDead();
  StopAllRoutines();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  std::erase_if(routines_, [](auto& r) { return r->done; });
  auto st = routine.Release();
  if (!st) return nullptr;
  // Only the object's active state counts here, so a component with enabled_ false can still start
  // routines.
  if (destroyed_ || !owner_ || !owner_->activeInHierarchy()) return nullptr;  // an inactive host runs none
  // Stored before the first Resume, so StopAllRoutines called from within the routine finds it.
  routines_.push_back(st);
  st->Resume();
  return st;
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (!handle) return;
  handle->Stop();
  std::erase(routines_, handle);
}

void Component::StopAllRoutines() {
  // Works on a moved-out list, so routines_ can change during Stop without upsetting this loop.
  auto list = std::move(routines_);
  routines_.clear();
  for (auto& r : list) r->Stop();
}

}  // namespace engine
