#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace engine {

class World;

// A scene object: name, parent, ordered children, active flag, transform and components.
// Objects are owned by their parent (roots by the world); destroy is deferred to the end of the frame,
// and the object leaves its parent's children at once.
class GameObject : public Object {
 public:
  // Creates an object under `parent` (or as a root of the current world).
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  // Moves the object under `parent` (nullptr: a root). With worldPositionStays the world position is kept.
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  GameObject* FindChild(std::string_view name) const;  // direct child by name
  GameObject* Find(std::string_view path) const;       // "A/B/C" relative to this object
  GameObject* FindDeep(std::string_view name) const;   // depth-first descendant by name (self excluded)
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const GameObject* ancestor) const;
  std::string Path() const;  // "Root/A/B"
  // Calls fn for this object and every descendant, depth-first, in child order.
  void Walk(const std::function<void(GameObject&)>& fn);

  // Active state.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetOrAddComponent();  // add-or-reuse
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  bool RemoveComponent();
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* AddComponentInstance(std::unique_ptr<Component> c);

  // Destroys this object and its subtree at the end of the frame; weak handles read absent at once.
  void Destroy();
  static void Destroy(Object* object);
  // Keeps this root object across scene changes.
  void DontDestroyOnLoad();
  bool persistent() const { return persistent_; }

 private:
  friend class World;
  GameObject(World* world, std::string name);
  void UpdateActiveInHierarchy(bool parentActive);
  void MarkDestroyed();
  std::unique_ptr<GameObject> DetachFromParent();

  World* world_;
  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyed_ = false;
};

// ---- templates ------------------------------------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
  T* raw = c.get();
  AddComponentInstance(std::move(c));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (c->IsAlive())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetOrAddComponent() {
  if (T* t = GetComponent<T>()) return t;
  return AddComponent<T>();
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (includeInactive || o->activeInHierarchy_)
      if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& ch : children_)
    if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (auto& ch : children_)
    for (T* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
bool GameObject::RemoveComponent() {
  if (T* t = GetComponent<T>()) {
    Destroy(t);
    return true;
  }
  return false;
}

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine
