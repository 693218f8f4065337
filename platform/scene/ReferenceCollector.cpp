/*
 * Looks up named references without ever adding a key; an entry of the other kind reads like a
 * missing one.
 */
#include "platform/scene/ReferenceCollector.h"

namespace engine {

GameObject* ReferenceCollector::GetObject(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second.object.get();
}

std::string ReferenceCollector::GetResource(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? std::string() : it->second.resource;
}

}  // namespace engine
