#pragma once
#include <memory>
#include <string>

#include "frame/resources/ResourcesComponent.h"
#include "platform/scene/ReferenceCollector.h"

// A view template's table of named children and resources is the engine's ReferenceCollector (filled when the
// template is instantiated: GetObject(key), Get<Component>(key)). This adds the resource side: the asset a key
// names, loaded through the resource cache; nullptr when the key is missing, names an object, or the asset is
// of another kind.
template <class T = Asset>
std::shared_ptr<T> GetReferencedAsset(const engine::ReferenceCollector& collector, const std::string& key) {
  std::string path = collector.GetResource(key);
  return path.empty() ? nullptr : ResourcesComponent::Instance()->Load<T>(path);
}
