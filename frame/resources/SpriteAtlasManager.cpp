/*
 * Answers sprite requests from a table keyed by name and goes to ResourcesComponent only for a
 * name not yet in it.
 */
#include "frame/resources/SpriteAtlasManager.h"

#include "frame/resources/ResourcesComponent.h"

void SpriteAtlasManager::Awake() {
  instance_ = engine::Ref<SpriteAtlasManager>(this);
  resourcesComponent_ = engine::Ref<ResourcesComponent>(ResourcesComponent::Instance());
}

engine::SpritePtr SpriteAtlasManager::GetSprite(const std::string& name, const std::string& spriteAtlasName) {
  if (auto it = SpriteDic.find(name); it != SpriteDic.end()) return it->second;
  // The reference is empty before Awake or once the component is destroyed, so it is fetched again
  // here.
  if (!resourcesComponent_) resourcesComponent_ = engine::Ref<ResourcesComponent>(ResourcesComponent::Instance());
  auto asset = resourcesComponent_->Load<SpriteAsset>("Texture/" + spriteAtlasName + "/" + name);
  engine::SpritePtr sprite = asset ? asset->sprite : nullptr;
  SpriteDic[name] = sprite;
  return sprite;
}
