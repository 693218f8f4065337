/*
 * Finds the registered cache component or adds one to the "Global" object on demand. A component
 * that wakes registers itself too, so the latest to wake is the one Instance returns.
 */
#include "frame/resources/ResourcesComponent.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"

ResourcesComponent* ResourcesComponent::Instance() {
  if (ResourcesComponent* rc = instance_.get()) return rc;
  engine::GameObject* global = engine::World::Current().Find("Global", true);
  if (!global) {
    engine::log::Warning("ResourcesComponent: no \"Global\" object in the scene; one is made");
    global = engine::GameObject::Create("Global");
  }
  auto* rc = global->AddComponent<ResourcesComponent>();
  instance_ = engine::Ref<ResourcesComponent>(rc);
  return rc;
}

void ResourcesComponent::Awake() { instance_ = engine::Ref<ResourcesComponent>(this); }
