#pragma once
#include <functional>

#include "frame/component/IComponent.h"
#include "frame/component/Singleton.h"
#include "platform/scene/GameObject.h"

// What the board asks of the main window (UIMainComponent): the HUD installs these when it opens; until then
// they do nothing, and the prop-guide level is 2.
struct BoardHud {
  static inline std::function<void(int)> showTips;     // praise tip 0..2
  static inline std::function<void()> setGuideStep;    // show the saved tutorial step
  static inline std::function<void()> setBtnState;     // redraw the prop buttons
  static inline std::function<void()> showNewLevel;    // a new board was placed
  static inline std::function<void()> comeInAnimation;
  static inline std::function<void()> slot;            // a board was cleared: celebration and reward
  static inline std::function<int()> propLevel;

  static void Call(const std::function<void()>& fn) {
    if (fn) fn();
  }
  static int PropLevel() { return propLevel ? propLevel() : 2; }
  static void Reset();
};

// The board area of the main window (its object "Board"): bubbles and board effects go under its child
// "BubbleParent".
class BoardWindow : public IComponent, public PublishedInstance<BoardWindow> {
 public:
  // The open board area's bubble parent, or none.
  static engine::GameObject* BubbleParent();

  engine::Ref<engine::GameObject> bubbleParent;

 protected:
  void Awake() override;
};
