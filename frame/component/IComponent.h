#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// Base of the frame's and the game's scene components: re-parenting with a fallback to the object "Global",
// a virtual Dispose, and add-or-reuse access to sibling components.
class IComponent : public engine::Component {
 public:
  // The object this component's object was last placed under through SetParent (absent when destroyed).
  engine::GameObject* Parent() const { return parent_.get(); }
  // Re-parents this object under `value`, keeping its local transform; nullptr moves it under "Global"
  // and leaves Parent() as it was.
  void SetParent(engine::GameObject* value);

  // Destroys this component's object if it still exists.
  virtual void Dispose();

  template <class T>
  T* GetComponent() const {
    return gameObject()->GetComponent<T>();
  }
  // The existing T on this object, or a new one: never a second T.
  template <class T>
  T* AddComponent() {
    return gameObject()->GetOrAddComponent<T>();
  }
  template <class T>
  void RemoveComponent() {
    gameObject()->RemoveComponent<T>();
  }
  template <class T>
  T* GetParent() const {
    engine::GameObject* p = parent_.get();
    return p ? p->GetComponent<T>() : nullptr;
  }

 private:
  engine::Ref<engine::GameObject> parent_;
};
