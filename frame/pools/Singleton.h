#pragma once
#include <string>
#include <typeinfo>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

// Logging helpers of the singleton bases.
std::string SingletonTypeName(const std::type_info& type);
void LogSingletonMissing(const std::type_info& type);
void LogSingletonDestroyed(const std::type_info& type);

// Base of a scene component of which the scene holds one: Instance finds it in the scene; a second T destroys
// itself when it is created.
template <class T>
class Singleton : public engine::Component {
 public:
  // The live T of the scene (searched again once the kept one is destroyed); logs and returns nullptr when none.
  static T* Instance() {
    if (T* t = instance_.get()) return t;
    for (auto& root : engine::World::Current().roots()) {
      if (T* t = root->GetComponentInChildren<T>()) {
        instance_ = engine::Ref<T>(t);
        return t;
      }
    }
    LogSingletonMissing(typeid(T));
    return nullptr;
  }

  // True when this component is Instance; otherwise it is destroyed.
  bool CheckInstance() {
    if (Instance() == this) return true;
    engine::GameObject::Destroy(this);
    return false;
  }

 protected:
  void Awake() override { CheckInstance(); }
  void OnDestroy() override {
    LogSingletonDestroyed(typeid(T));
    // The slot is a weak handle: it empties when the kept instance dies, and a duplicate destroying itself
    // leaves the live instance in place.
    if (!instance_) instance_.reset();
  }

 private:
  static inline engine::Ref<T> instance_;
};
