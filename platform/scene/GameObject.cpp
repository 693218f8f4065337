/*
 * Keeps the object tree. The owning pointer of an object sits in its parent's children_, or in the
 * world's roots_ when it has no parent, and parent_ is only a back pointer. Moving, reordering and
 * destroying work by taking that owning pointer out of its list and putting it elsewhere. Changes
 * of active state run down the tree and reach components through RefreshActive, which fires their
 * hooks. Destroying marks the whole subtree first, then hands the top object to the world's Bury,
 * and its children go along with it.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/ChangeSignal.h"
#include "platform/scene/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() {
  MarkDead();
  // Children go before this object's own components, and both while transform_ still exists; plain
  // member destruction would drop transform_ first.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

// Hands ownership to the caller, so dropping the result deletes the object. parent_ is left as it
// was; null means the object was not in its list.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
  if (it == list.end()) return nullptr;
  auto self = std::move(*it);
  list.erase(it);
  return self;
}

namespace {

// The rotation about z in world space: the sum of the chain's angles.
float WorldRotationZ(const Transform* t) {
  float z = 0;
  for (; t; t = t->parent()) z += t->localEulerAngles().z;
  return z;
}

}  // namespace

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_ || destroyed_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
  // These values describe the place under the old parent, so they are read before parent_ changes.
  Vec3 worldPos = transform_.position();
  Vec3 localPos = transform_.localPosition();
  const float worldRotation = WorldRotationZ(&transform_);
  const Vec3 worldScale = transform_.lossyScale();
  auto self = DetachFromParent();
  if (!self) return;
  ChangeSignal::Mark();
  parent_ = parent;
  (parent ? parent->children_ : world_->roots_).push_back(std::move(self));
  if (worldPositionStays) {
    // Keeps its place on screen: position, angle and size.
    Vec3 e = transform_.localEulerAngles();
    // Local z is what remains after the new parent's angle: a world angle of 90 under a parent at
    // 30 becomes 60. x and y keep their local values.
    transform_.SetLocalEulerAngles({e.x, e.y, worldRotation - WorldRotationZ(parent ? &parent->transform_ : nullptr)});
    const Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::One();
    // A parent scale of 0 can't be divided out, so the world scale is then used as the local one.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    transform_.SetPosition(worldPos);
  } else
    transform_.SetLocalPosition(localPos);
  // Hooks run only now, when the object is linked and placed. A root counts as having an active
  // parent, and a move that leaves the effective state unchanged runs none.
  UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Takes one part per turn: "A/B" looks up A, then B below it. Empty parts are skipped, so "A//B"
// equals "A/B", and a path without a single name gives null rather than this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (cur && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    cur = head.empty() ? cur : cur->FindChild(head);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// Each child's subtree is searched before the next sibling, so a deep match under the first child
// wins over a direct second child.
GameObject* GameObject::FindDeep(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (GameObject* f = c->FindDeep(name)) return f;
  }
  return nullptr;
}

int GameObject::siblingIndex() const {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : world_->roots_;
  int cur = siblingIndex();
  if (cur < 0) return;
  // Out-of-range values are pulled in, which is how SetAsLastSibling can pass a huge index.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == cur) return;
  ChangeSignal::Mark();
  auto self = std::move(list[cur]);
  list.erase(list.begin() + cur);
  // The index is the final position: moving A to 2 in A, B, C leaves B, C after the erase, and
  // inserting at 2 gives B, C, A.
  list.insert(list.begin() + index, std::move(self));
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

void GameObject::Walk(const std::function<void(GameObject&)>& fn) {
  fn(*this);
  // Walks by index and rereads the size, so a child that fn appends is visited too and a regrown
  // list does no harm.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(fn);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  // Under an inactive parent only activeSelf_ changes; the effective state stays false and no
  // hooks run.
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  // Set before the hooks run, because RefreshActive reads it to decide which ones to call.
  activeInHierarchy_ = now;
  ChangeSignal::Mark();
  // Snapshot: hooks may add or remove components and children.
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get()) {
      // Routines stop before RefreshActive, so they have ended by the time OnDisable runs.
      if (!now) c->StopAllRoutines();
      c->RefreshActive();
    }
  std::vector<Ref<GameObject>> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.emplace_back(ch.get());
  for (auto& k : kids)
    if (GameObject* g = k.get())
      if (g->parent_ == this) g->UpdateActiveInHierarchy(activeInHierarchy_);
}

// Attach must come first, since RefreshActive uses the owner without a null check. The component
// is also in components_ by then, so its Awake can find it with GetComponent.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  components_.push_back(std::move(c));
  ChangeSignal::Mark();
  raw->Attach(this);
  world_->Register(raw);
  raw->RefreshActive();
  return raw;
}

void GameObject::MarkDestroyed() {
  if (destroyed_) return;
  // Set before going down the tree, so a repeated call returns at once and later SetActive or
  // SetParent calls are ignored.
  destroyed_ = true;
  MarkDead();
  ChangeSignal::Mark();
  for (auto& c : components_) c->DestroyNow();
  for (auto& ch : children_) ch->MarkDestroyed();
}

void GameObject::Destroy() {
  if (destroyed_) return;
  MarkDestroyed();
  // Only the top object is detached; descendants stay in their parents' lists and are kept alive
  // by it.
  if (auto self = DetachFromParent()) world_->Bury(std::move(self));
}

void GameObject::Destroy(Object* object) {
  // Null and already destroyed objects are ignored, so destroying twice is harmless.
  if (!object || !object->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->Destroy();
    return;
  }
  if (auto* c = dynamic_cast<Component*>(object)) {
    GameObject* owner = c->gameObject();
    c->DestroyNow();
    ChangeSignal::Mark();
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
      // Ownership moves to the world before the emptied entry is erased, so erasing doesn't delete
      // the component here.
      owner->world_->Bury(std::move(*it));
      list.erase(it);
    }
  }
}

void GameObject::DontDestroyOnLoad() {
  // The flag goes on the topmost ancestor, so a call on a child keeps the whole tree it belongs
  // to.
  GameObject* root = this;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

}  // namespace engine
