/*
 * Turns pointer, scroll and key input into calls on the components of scene objects. Each pointer
 * id has its own record in pointers_: a press fills it, moves update its hover and drag state, and
 * the release settles the click and ends the drag. Handlers run in the middle of these steps and
 * may destroy objects, so targets are held as Ref and read again after a call. Text and keys take
 * a separate path, to the one selected object.
 */
#include "platform/ui/EventSystem.h"

#include "platform/scene/World.h"

namespace engine {

// Finding the key is not enough: Remove() creates an entry through operator[] even for a kind that
// was never added. Without the count check such an entry would hold events back from the
// ancestors.
bool EventTrigger::HandlesPointerEvent(PointerEvent kind) const {
  auto it = lists_.find(kind);
  return it != lists_.end() && it->second.listenerCount() > 0;
}

void EventTrigger::OnPointerEvent(PointerEvent kind, PointerEventData& data) {
  if (auto it = lists_.find(kind); it != lists_.end()) it->second.Invoke(data);
}

EventSystem& EventSystem::Current() {
  static EventSystem es;
  return es;
}

World& EventSystem::world() { return World::Current(); }

// The old selection gets no OnDeselect here; the reference is just dropped. The press count and
// the key listeners stay.
void EventSystem::Reset() {
  pointers_.clear();
  selected_.reset();
  lastClicked_.reset();
}

GameObject* EventSystem::GetEventHandler(GameObject* start, PointerEvent kind) {
  for (GameObject* o = start; o; o = o->parent()) {
    // An inactive object is passed over, but the walk goes on to its parent.
    if (!o->IsAlive() || !o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && c->IsAlive() && c->isActiveAndEnabled() && h->HandlesPointerEvent(kind))
        return o;
  }
  return nullptr;
}

GameObject* EventSystem::Execute(GameObject* start, PointerEvent kind, PointerEventData& data) {
  GameObject* target = GetEventHandler(start, kind);
  if (!target) return nullptr;
  Ref<GameObject> keep(target);
  // The handlers are collected before the first call, because a handler may add or remove
  // components and so upset a loop over the live list.
  std::vector<Ref<Component>> handlers;
  for (auto& c : target->components())
    if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && c->IsAlive() && c->isActiveAndEnabled() && h->HandlesPointerEvent(kind))
      handlers.emplace_back(c.get());
  for (auto& ref : handlers)  // a handler may destroy the others
    if (Component* c = ref.get()) dynamic_cast<IPointerHandler*>(c)->OnPointerEvent(kind, data);
  return keep.get();
}

// A hovering mouse has a record too, so its presence alone proves nothing. A press on empty space
// counts through eligibleForClick, a drag through dragging.
bool EventSystem::IsPointerDown(int id) const {
  auto it = pointers_.find(id);
  return it != pointers_.end() && (it->second.eligibleForClick || it->second.dragging || it->second.pointerPress);
}

const PointerEventData* EventSystem::pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelected(GameObject* object) {
  if (selected_.get() == object) return;
  // OnDeselect runs while selected() still returns the old object; OnSelect runs once it returns
  // the new one.
  if (GameObject* old = selected_.get())
    for (auto* h : old->GetComponents<Component>())
      if (auto* s = dynamic_cast<ISelectHandler*>(h)) s->OnDeselect();
  selected_ = object;
  if (object)
    for (auto* h : object->GetComponents<Component>())
      if (auto* s = dynamic_cast<ISelectHandler*>(h)) s->OnSelect();
}

// Moving from A/B/C to A/D finds A as the common ancestor, so C and B get Exit, then D gets Enter,
// and A hears nothing.
void EventSystem::UpdateHover(PointerEventData& d, GameObject* hovered) {
  GameObject* old = d.pointerEnter.get();
  if (old == hovered) return;
  // Exit objects that are no longer under the pointer, enter the new ones, sharing the common ancestors.
  GameObject* common = nullptr;
  for (GameObject* a = old; a && !common; a = a->parent())
    if (hovered == a || (hovered && hovered->IsChildOf(a))) common = a;
  // Exit, unlike Enter, skips the enabled check, so a component disabled while hovered still hears
  // that the pointer has left.
  for (GameObject* a = old; a && a != common; a = a->parent())
    for (auto& c : a->components())
      if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && c->IsAlive() && h->HandlesPointerEvent(PointerEvent::Exit))
        h->OnPointerEvent(PointerEvent::Exit, d);
  d.pointerEnter = hovered;
  std::vector<GameObject*> chain;
  for (GameObject* a = hovered; a && a != common; a = a->parent()) chain.push_back(a);
  // The chain was built from the inside out; walking it backwards lets ancestors get Enter before
  // their children.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    Ref<GameObject> keep(*it);
    if (!keep) continue;
    for (auto& c : (*it)->components())
      if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && c->IsAlive() && c->isActiveAndEnabled() && h->HandlesPointerEvent(PointerEvent::Enter))
        h->OnPointerEvent(PointerEvent::Enter, d);
  }
}

void EventSystem::PointerDown(int id, Vec2 p) {
  ++presses_;
  PointerEventData& d = pointers_[id];
  d = PointerEventData{};
  d.pointerId = id;
  d.position = d.pressPosition = p;
  auto hits = ui::RaycastAll(world(), p);
  d.pointerCurrentRaycast = d.pointerPressRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* hit = d.pointerCurrentRaycast.gameObject;
  UpdateHover(d, hit);
  d.eligibleForClick = true;
  d.rawPointerPress = hit;
  GameObject* press = Execute(hit, PointerEvent::Down, d);
  // When nothing handles Down, the object that would take the click counts as pressed, so that
  // PointerUp can match it.
  if (!press) press = GetEventHandler(hit, PointerEvent::Click);
  d.pointerPress = press;
  // selection follows the press; a press elsewhere deselects
  GameObject* sel = nullptr;
  for (GameObject* o = hit; o && !sel; o = o->parent())
    for (auto& c : o->components())
      if (dynamic_cast<ISelectHandler*>(c.get()) && c->IsAlive()) sel = o;
  SetSelected(sel);
  // Looked up apart from the press: a button inside a scrolling area can take the press while the
  // area takes the drag.
  d.pointerDrag = GetEventHandler(hit, PointerEvent::Drag);
  if (d.pointerDrag) Execute(d.pointerDrag.get(), PointerEvent::InitializePotentialDrag, d);
}

void EventSystem::PointerMove(int id, Vec2 p) {
  auto pit = pointers_.find(id);
  if (pit == pointers_.end()) {
    // a hovering mouse
    PointerEventData& d = pointers_[id];
    d.pointerId = id;
    pit = pointers_.find(id);
  }
  PointerEventData& d = pit->second;
  d.delta = p - d.position;
  d.position = p;
  auto hits = ui::RaycastAll(world(), p);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  UpdateHover(d, d.pointerCurrentRaycast.gameObject);
  if (!d.pointerDrag) return;
  // The distance is measured from the press position, not from the last event, so slow movement
  // adds up: ten moves of 1 pixel in one direction reach a threshold of 10. A hovering pointer
  // fails the press test.
  if (!d.dragging && (d.pointerPress || d.eligibleForClick || d.rawPointerPress) &&
      (!d.useDragThreshold || (p - d.pressPosition).Length() >= dragThreshold)) {
    Execute(d.pointerDrag.get(), PointerEvent::BeginDrag, d);
    d.dragging = true;
    // the drag takes over the press: the pressed object is released without a click
    if (d.pointerPress && d.pointerPress.get() != d.pointerDrag.get()) {
      Execute(d.pointerPress.get(), PointerEvent::Up, d);
      d.pointerPress.reset();
    }
    // This also holds when one object takes both press and drag: it gets Up at the release but no
    // Click.
    d.eligibleForClick = false;
  }
  if (d.dragging && d.pointerDrag) Execute(d.pointerDrag.get(), PointerEvent::Drag, d);
}

void EventSystem::PointerUp(int id, Vec2 p) {
  auto pit = pointers_.find(id);
  if (pit == pointers_.end()) return;
  // Brings the raycast and hover up to the release point first; a jump beyond the threshold thus
  // becomes a drag instead of a click.
  if (!(pit->second.position == p)) PointerMove(id, p);
  PointerEventData& d = pointers_[id];
  GameObject* hit = d.pointerCurrentRaycast.gameObject;
  if (GameObject* press = d.pointerPress.get()) {
    Execute(press, PointerEvent::Up, d);
    GameObject* clickHandler = GetEventHandler(hit, PointerEvent::Click);
    // The release must lead to the same click handler as the press. Pressing a button's label and
    // releasing on its background still clicks, as both lead up to the button. pointerPress is
    // read again because the Up handler may have destroyed the object.
    if (d.eligibleForClick && d.pointerPress && clickHandler == d.pointerPress.get()) {
      d.clickCount++;
      lastClicked_ = clickHandler;
      Execute(clickHandler, PointerEvent::Click, d);
    }
  }
  if (d.dragging && d.pointerDrag) Execute(d.pointerDrag.get(), PointerEvent::EndDrag, d);
  d.dragging = false;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  d.pointerDrag.reset();
  d.eligibleForClick = false;
  // Negative ids, the mouse, keep their record so that hovering goes on after the release.
  if (id >= 0) {  // a lifted finger leaves whatever it was over
    UpdateHover(d, nullptr);
    pointers_.erase(id);
  }
}

void EventSystem::Scroll(Vec2 p, Vec2 delta) {
  auto hits = ui::RaycastAll(world(), p);
  if (hits.empty()) return;
  PointerEventData d;
  d.position = p;
  d.scrollDelta = delta;
  d.pointerCurrentRaycast = hits.front();
  Execute(hits.front().gameObject, PointerEvent::Scroll, d);
}

// Both calls use the same point, so PointerUp makes no move and no drag can begin.
void EventSystem::Tap(Vec2 p, int id) {
  PointerDown(id, p);
  PointerUp(id, p);
}

void EventSystem::TextInput(const std::string& utf8) {
  if (GameObject* s = selected_.get())
    for (auto* c : s->GetComponents<Component>())
      if (auto* h = dynamic_cast<ISelectHandler*>(c)) h->OnTextInput(utf8);
}

void EventSystem::Key(int key) {
  if (GameObject* s = selected_.get())
    for (auto* c : s->GetComponents<Component>())
      if (auto* h = dynamic_cast<ISelectHandler*>(c)) h->OnKey(key);
  onKey.Invoke(key);
}

}  // namespace engine
