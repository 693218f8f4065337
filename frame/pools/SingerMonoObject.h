#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

// Base of a scene component with one instance, carried by the scene object "GameManager" (made when the scene
// has none). Every type derived from this base lives on that one object. A destroyed instance is replaced.
template <class T>
class SingerMonoObject : public engine::Component {
 public:
  static T* Instance() {
    if (T* t = inst_.get()) return t;
    engine::GameObject* holder = go_.get();
    if (!holder) holder = engine::World::Current().Find("GameManager");
    if (!holder) holder = engine::GameObject::Create("GameManager");
    go_ = engine::Ref<engine::GameObject>(holder);
    T* t = holder->AddComponent<T>();
    inst_ = engine::Ref<T>(t);
    return t;
  }
  static engine::GameObject* go() { return go_.get(); }

 private:
  static inline engine::Ref<T> inst_;
  static inline engine::Ref<engine::GameObject> go_;
};
