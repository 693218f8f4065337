#include "frame/timing/UniformMotion.h"

#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"

namespace {

engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  engine::Vec3 d = to - from;
  float len = d.Length();
  if (len <= maxStep || len == 0) return to;
  return from + d * (maxStep / len);
}

UniformMotion* Runner() {
  if (auto* m = UniformMotion::Instance()) return m;
  // No start-up object yet: the moves run on a component of the "Global" object.
  auto& world = engine::World::Current();
  engine::GameObject* global = world.Find("Global");
  if (!global) global = engine::GameObject::Create("Global");
  return global->GetOrAddComponent<UniformMotion>();
}

}  // namespace

void UniformMotion::Move(engine::Transform& self, engine::Vec3 target, float speed, std::function<void()> onComplete,
                         std::function<void()> onUpdate) {
  if (!(speed > 0)) {
    engine::log::Error("UniformMotion.Move: speed must be above 0");
    return;
  }
  Runner()->StartRoutine(
      MoveRoutine(engine::Ref<engine::GameObject>(self.gameObject()), target, speed, std::move(onComplete),
                  std::move(onUpdate)));
}

engine::Routine UniformMotion::MoveRoutine(engine::Ref<engine::GameObject> object, engine::Vec3 target, float speed,
                                           std::function<void()> onComplete, std::function<void()> onUpdate) {
  // Arrival is decided by the step, not by reading the position back: under a scaled parent the world position
  // round-trips through the local one and may never come within a tiny distance of the target.
  for (bool arrived = false;;) {
    engine::GameObject* go = object.get();
    if (!go) co_return;
    engine::Vec3 pos = go->transform().position();
    if (arrived || (target - pos).Length() < 0.00001f) break;
    const float step = speed * engine::Time::deltaTime();
    arrived = (target - pos).Length() <= step;
    go->transform().SetPosition(arrived ? target : MoveTowards(pos, target, step));
    if (onUpdate) onUpdate();
    co_await engine::NextFrame{};
  }
  if (onComplete) onComplete();
}
