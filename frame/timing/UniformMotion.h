#pragma once
#include <functional>

#include "frame/component/IComponent.h"
#include "frame/component/Singleton.h"
#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"

// Moves transforms toward points at a constant speed, each move on a routine of this component so that it
// outlives its caller. Sits on the start-up object.
class UniformMotion : public IComponent, public PublishedInstance<UniformMotion> {
 public:
  // First step at the call, then one per frame by at most speed x the last frame's duration; onUpdate after
  // each step; onComplete on the first step that finds the transform at the target. A transform destroyed on
  // the way ends the move silently. A speed of 0 or less never arrives and is refused (logged).
  static void Move(engine::Transform& self, engine::Vec3 target, float speed, std::function<void()> onComplete = {},
                   std::function<void()> onUpdate = {});

 protected:
  void Awake() override { Publish(this); }
  void Start() override { Publish(this); }

 private:
  static engine::Routine MoveRoutine(engine::Ref<engine::GameObject> object, engine::Vec3 target, float speed,
                                     std::function<void()> onComplete, std::function<void()> onUpdate);
};
