#pragma once
#include <map>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

// A template's table of named references: each name points at an object of the template (by path from the
// template root) or at a packed resource (by resource path).
class ReferenceCollector : public Component {
 public:
  struct Entry {
    Ref<GameObject> object;
    std::string resource;  // packed resource path, when the entry names a resource
  };

  void SetObject(const std::string& key, GameObject* object) { entries_[key] = {Ref<GameObject>(object), {}}; }
  void SetResource(const std::string& key, std::string path) { entries_[key] = {{}, std::move(path)}; }

  GameObject* GetObject(const std::string& key) const;
  template <class T>
  T* Get(const std::string& key) const {
    GameObject* o = GetObject(key);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // The resource path of a resource entry, or "" when there is none.
  std::string GetResource(const std::string& key) const;
  bool Has(const std::string& key) const { return entries_.count(key) != 0; }
  const std::map<std::string, Entry>& entries() const { return entries_; }

 private:
  std::map<std::string, Entry> entries_;
};

}  // namespace engine
