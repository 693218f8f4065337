#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class World;

enum class PointerEvent { Enter, Exit, Down, Up, Click, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Scroll };

struct PointerEventData {
  int pointerId = -1;        // -1 the mouse, 0.. fingers
  Vec2 position;             // screen pixels, y up
  Vec2 delta;                // movement since the last event
  Vec2 pressPosition;
  Vec2 scrollDelta;
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;    // the object the pointer is over
  Ref<GameObject> pointerPress;    // the object that took the press
  Ref<GameObject> rawPointerPress; // the object hit at press time
  Ref<GameObject> pointerDrag;     // the object that takes drags
  bool used = false;
  void Use() { used = true; }
};

// Pointer input reaches components through one interface: a component says which events it handles and gets
// them in OnPointerEvent. An event goes to the nearest object, from the hit object up through its ancestors,
// that has a component handling it; every handling component on that object gets it.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;
  virtual bool HandlesPointerEvent(PointerEvent kind) const = 0;
  virtual void OnPointerEvent(PointerEvent kind, PointerEventData& data) = 0;
};

// Callback lists per event kind, for code that wants to listen to an object's pointer events without
// writing a component. Only the kinds with listeners are handled (so an empty trigger does not swallow drags).
class EventTrigger : public Component, public IPointerHandler {
 public:
  int Add(PointerEvent kind, std::function<void(PointerEventData&)> fn) { return lists_[kind].AddListener(std::move(fn)); }
  void Remove(PointerEvent kind, int id) { lists_[kind].RemoveListener(id); }
  void Clear() { lists_.clear(); }
  bool HandlesPointerEvent(PointerEvent kind) const override;
  void OnPointerEvent(PointerEvent kind, PointerEventData& data) override;

 private:
  std::map<PointerEvent, UiEvent<PointerEventData&>> lists_;
};

// Keyboard focus target (input fields).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
  virtual void OnTextInput(const std::string& /*utf8*/) {}
  virtual void OnKey(int /*key: 8 backspace, 13 enter, 27 escape*/) {}
};

// Turns pointer input (mouse and fingers, several at once) into pointer events, through the raycaster.
class EventSystem {
 public:
  static EventSystem& Current();
  float dragThreshold = 10;  // pixels

  void PointerDown(int pointerId, Vec2 screen);
  void PointerMove(int pointerId, Vec2 screen);
  void PointerUp(int pointerId, Vec2 screen);
  void Scroll(Vec2 screen, Vec2 delta);
  // A finger down and up at one point.
  void Tap(Vec2 screen, int pointerId = 0);
  void TextInput(const std::string& utf8);
  // A key press (8 backspace, 13 enter, 27 escape, 32 space, other ASCII keys as their code): to the selected
  // object, then to every key listener (key-down readers above the UI layer).
  void Key(int key);
  UiEvent<int> onKey;  // kept across Reset

  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* object);
  bool IsPointerDown(int pointerId) const;
  const PointerEventData* pointer(int pointerId) const;
  // The object that got the last click (for the tap probe).
  GameObject* lastClicked() const { return lastClicked_.get(); }
  // Pointer presses since the start (frame statistics tell start-up from play by the first).
  long pressCount() const { return presses_; }
  void Reset();

  // The nearest object from `start` up whose components handle `kind` (nullptr when none).
  static GameObject* GetEventHandler(GameObject* start, PointerEvent kind);
  // Sends the event to every handling component of that nearest object; returns it.
  static GameObject* Execute(GameObject* start, PointerEvent kind, PointerEventData& data);

 private:
  World& world();
  void UpdateHover(PointerEventData& d, GameObject* hovered);
  std::map<int, PointerEventData> pointers_;
  Ref<GameObject> selected_;
  Ref<GameObject> lastClicked_;
  long presses_ = 0;
};

}  // namespace engine
