/*
 * Moves a component's object within the scene tree and destroys it on Dispose.
 */
#include "frame/component/IComponent.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"

void IComponent::SetParent(engine::GameObject* value) {
  if (value) {
    parent_ = value;
    gameObject()->SetParent(value, false);
    return;
  }
  engine::GameObject* global = engine::World::Current().Find("Global", true);
  if (!global) {
    engine::log::Error("IComponent: no object named Global to re-parent under");
    // Without a Global object the current placement stays as it is.
    return;
  }
  gameObject()->SetParent(global, false);
}

void IComponent::Dispose() {
  // The checks let Dispose be called after the object is gone.
  if (gameObject() && gameObject()->IsAlive()) gameObject()->Destroy();
}
