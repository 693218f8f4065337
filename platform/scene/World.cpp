/*
 * Owns the object tree and drives component hooks through a flat table. A component's slot indexes
 * both components_ and passes_, and the per-pass lists hold slots too. Unregistering leaves a null
 * hole instead of shifting entries, so slots stay valid until Compact renumbers them after a
 * flush. Destroyed objects and components wait in queues until FlushDestroyed has run their hooks
 * and frees them.
 */
#include "platform/scene/World.h"

#include <cassert>

namespace engine {

namespace {
World* g_world = nullptr;

// Depth-first, testing a child before its descendants. Unless includeInactive is set, an inactive
// child is skipped together with its whole subtree.
GameObject* FindBelow(GameObject* o, std::string_view name, bool includeInactive) {
  for (size_t i = 0; i < o->childCount(); ++i) {
    GameObject* c = o->child(i);
    if (!includeInactive && !c->activeInHierarchy()) continue;
    if (c->name() == name) return c;
    if (GameObject* f = FindBelow(c, name, includeInactive)) return f;
  }
  return nullptr;
}
}  // namespace

// Worlds nest: the newest becomes the current one and remembers its predecessor, which the
// destructor puts back if this world is still current.
World::World() : previous_(g_world) { g_world = this; }

World::~World() {
  // Tear down without running hooks into a half-destroyed world: everything dies at once.
  for (auto& r : roots_) r->MarkDestroyed();
  roots_.clear();
  deadObjects_.clear();
  deadComponents_.clear();
  if (g_world == this) g_world = previous_;
}

World& World::Current() {
  assert(g_world && "no world");
  return *g_world;
}

// The returned pointer does not own the object; the parent's child list or roots_ does. A child
// starts with its parent's active state, and becomes a rect element under a rect parent.
GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* raw = obj.get();
  if (parent) {
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    if (parent->transform().isRect()) raw->transform().SetIsRect(true);
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  return raw;
}

GameObject* World::Find(std::string_view path, bool includeInactive) const {
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  if (slash == std::string_view::npos) {
    for (auto& r : roots_) {
      if (!includeInactive && !r->activeInHierarchy()) continue;
      if (r->name() == path) return r.get();
      if (GameObject* f = FindBelow(r.get(), path, includeInactive)) return f;
    }
    return nullptr;
  }
  std::string_view head = path.substr(0, slash);
  // Roots may share a name, so the search goes on when the rest of the path is not found below one
  // of them. For "A/B/C" the root must be "A" and "B/C" is looked up under it.
  for (auto& r : roots_) {
    if (r->name() != head) continue;
    GameObject* f = r->Find(path.substr(slash + 1));
    if (f && (includeInactive || f->activeInHierarchy())) return f;
  }
  return nullptr;
}

void World::LoadScene() {
  // Collected first, so the loop does not depend on roots_ staying unchanged while Destroy runs.
  std::vector<GameObject*> doomed;
  for (auto& r : roots_)
    if (!r->persistent()) doomed.push_back(r.get());
  for (GameObject* o : doomed) o->Destroy();
}

void World::DestroyAll() {
  // Hooks may create objects; a few rounds settle it, and whatever is left dies without hooks in ~World.
  for (int round = 0; round < 4 && !roots_.empty(); ++round) {
    std::vector<GameObject*> all;
    for (auto& r : roots_) all.push_back(r.get());
    for (GameObject* o : all) o->Destroy();
    FlushDestroyed();
  }
}

void World::Register(Component* c) {
  c->slot_ = components_.size();
  components_.push_back(c);
  // The live bit is not set yet, so the component sits in every pass list but gets no frame hook
  // until SetLive turns it on.
  passes_.push_back(kAllPasses);
  for (auto& list : members_) list.push_back(c->slot_);
}

void World::Unregister(Component* c) {
  if (c->slot_ < components_.size() && components_[c->slot_] == c) {
    components_[c->slot_] = nullptr;
    passes_[c->slot_] = 0;
    ++holes_;
  }
  // An out-of-range slot turns later LeavePass and SetLive calls into no-ops through their bounds
  // checks, and makes a second Unregister harmless to the hole count.
  c->slot_ = SIZE_MAX;
}

template <class Fn>
void World::ForEachLive(Fn fn) {
  const size_t n = components_.size();  // components added during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i)
    if (passes_[i] & kLive) fn(components_[i]);
}

template <class Fn>
void World::RunPass(unsigned pass, Fn fn) {
  std::vector<size_t>& list = members_[PassIndex(pass)];
  const size_t n = list.size();  // components added during the pass wait for the next frame
  bool left = false;
  for (size_t k = 0; k < n; ++k) {
    // The slot is copied out and the list indexed afresh each time, because a hook may register
    // components and make the vectors grow. The bits are read at the moment of the visit, so a
    // component disabled by an earlier hook in this pass is skipped.
    const size_t i = list[k];
    const unsigned bits = passes_[i];
    if (!(bits & pass)) {
      left = true;
      continue;
    }
    if (bits & kLive) fn(components_[i]);
  }
  // Erasing waits until the loop is done so that k stays valid. Only the pass bit counts here: a
  // component that is merely not live keeps its place and its order.
  if (left) std::erase_if(list, [&](size_t i) { return !(passes_[i] & pass); });
}

void World::RunStarts() {
  if (startQueue_.empty()) return;
  // The queue is moved out, so components queued by a Start hook wait for the next call.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& ref : queue) {
    Component* c = ref.get();
    if (!c) continue;
    // Cleared even when the component turns out to be inactive, so that it can be queued again
    // later.
    c->startQueued_ = false;
    if (c->started_) continue;
    if (c->isActiveAndEnabled()) {
      // Set before SyncLive, because being started is part of what makes a component live.
      c->started_ = true;
      c->SyncLive();
      c->Start();
    }
  }
}

void World::RunUpdates() {
  RunPass(kUpdatePass, [](Component* c) { c->Update(); });
}

void World::RunLateUpdates() {
  RunPass(kLatePass, [](Component* c) { c->LateUpdate(); });
}

// Broadcasts test only the live bit, so a component that has left all three frame passes still
// hears them.
void World::BroadcastFocus(bool focused) {
  ForEachLive([&](Component* c) { c->OnApplicationFocus(focused); });
}

void World::BroadcastPause(bool paused) {
  ForEachLive([&](Component* c) { c->OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
  ForEachLive([](Component* c) { c->OnApplicationQuit(); });
}

void World::RunFixedUpdates() {
  RunPass(kFixedPass, [](Component* c) { c->FixedUpdate(); });
}

void World::FlushDestroyed() {
  // Hooks may destroy more; loop until nothing is left. All hooks run before any memory is freed,
  // so a hook can still read its (dead) parent.
  while (!deadObjects_.empty() || !deadComponents_.empty()) {
    auto objects = std::move(deadObjects_);
    auto comps = std::move(deadComponents_);
    deadObjects_.clear();
    deadComponents_.clear();
    auto finish = [](Component* c) {
      // The flag is cleared before the hook, so OnDisable cannot run twice for one enable. A
      // component that never awoke gets no OnDestroy.
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
    };
    for (auto& c : comps) finish(c.get());
    for (auto& o : objects) {
      o->Walk([&](GameObject& g) {
        for (auto& c : g.components_) finish(c.get());
      });
    }
    // Slots are emptied before the memory is freed, so the table never keeps a pointer to a freed
    // component.
    for (auto& c : comps) Unregister(c.get());
    for (auto& o : objects)
      o->Walk([&](GameObject& g) {
        for (auto& c : g.components_) Unregister(c.get());
      });
    comps.clear();
    objects.clear();
  }
  // With 65 holes, a table of 200 slots is compacted (260 > 200) but one of 300 is not. This must
  // not happen inside a pass, since slots are renumbered and the pass lists rebuilt.
  if (holes_ > 64 && holes_ * 4 > components_.size()) Compact();
}

void World::Compact() {
  // The write index never passes the read index, so entries move down in place and keep their
  // order. The pass lists hold old slot numbers and have to be rebuilt afterwards.
  size_t w = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    if (Component* c = components_[i]) {
      c->slot_ = w;
      passes_[w] = passes_[i];
      components_[w++] = c;
    }
  }
  components_.resize(w);
  passes_.resize(w);
  holes_ = 0;
  for (unsigned pass : {kFixedPass, kUpdatePass, kLatePass}) {
    std::vector<size_t>& list = members_[PassIndex(pass)];
    list.clear();
    for (size_t i = 0; i < w; ++i)
      if (passes_[i] & pass) list.push_back(i);
  }
}

}  // namespace engine
