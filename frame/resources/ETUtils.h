#pragma once
#include <memory>
#include <string>

#include "frame/resources/ResourcesComponent.h"

// One-line asset access for the game's effects.
class ETUtils {
 public:
  // The cached asset at folder + "/" + name (a template is returned as such; callers instantiate it).
  template <class T = Asset>
  static std::shared_ptr<T> LoadAsset(const std::string& folder, const std::string& name) {
    return ResourcesComponent::Instance()->GetAsset<T>(folder, name);
  }
  // The packed view template folder + "/" + name, cached; none when it is missing.
  static std::shared_ptr<TemplateAsset> LoadGameObject(const std::string& folder, const std::string& name) {
    return LoadAsset<TemplateAsset>(folder, name);
  }
};
