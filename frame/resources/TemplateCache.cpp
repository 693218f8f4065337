/*
 * Keeps looked-up templates in one process-wide table and creates objects from them. Paths are
 * keys exactly as given, so "/a" and "a" get separate entries.
 */
#include "frame/resources/TemplateCache.h"

#include "frame/resources/PackedResources.h"
#include "platform/log/Log.h"

std::unordered_map<std::string, std::shared_ptr<TemplateAsset>>& TemplateCache::Templates() {
  static std::unordered_map<std::string, std::shared_ptr<TemplateAsset>> t;
  return t;
}

std::shared_ptr<TemplateAsset> TemplateCache::Load(const std::string& path) {
  auto& t = Templates();
  // A stored nullptr returns here too, so a missing path is read again only after Clear.
  if (auto it = t.find(path); it != t.end()) return it->second;
  auto tmpl = std::dynamic_pointer_cast<TemplateAsset>(PackedResources::ReadTemplate(path));
  t[path] = tmpl;
  return tmpl;
}

engine::GameObject* TemplateCache::New(const std::string& path, engine::GameObject* parent) {
  auto tmpl = Load(path);
  if (!tmpl) {
    engine::log::Error("TemplateCache: no template at " + path);
    return nullptr;
  }
  return tmpl->Instantiate(parent);
}
