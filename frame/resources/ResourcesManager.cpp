/*
 * Gets a sprite out of an object template by walking its JSON, without instantiating the object;
 * template and sprite both go through this component's cache.
 */
#include "frame/resources/ResourcesManager.h"

#include "platform/log/Log.h"

engine::SpritePtr ResourcesManager::LoadSprite(const std::string& path) {
  auto tmpl = Load<TemplateAsset>(path);
  if (!tmpl || !tmpl->tree) {
    engine::log::Error("不存在这个对象，请检查路径！");
    return nullptr;
  }
  auto comps = tmpl->tree->find("components");
  if (comps == tmpl->tree->end() || !comps->is_array()) return nullptr;
  for (const auto& c : *comps) {
    if (!c.is_object() || c.value("type", std::string()) != "SpriteRenderer") continue;
    auto sprite = c.find("sprite");
    // The first SpriteRenderer decides: without a string here, later ones are not tried.
    if (sprite == c.end() || !sprite->is_string()) return nullptr;
    auto asset = Load<SpriteAsset>(sprite->get<std::string>());
    return asset ? asset->sprite : nullptr;
  }
  return nullptr;
}
