/*
 * Clears the hooks to the main window and publishes the open board area, where bubbles find their
 * parent object.
 */
#include "game/bubbles/BoardHud.h"

#include "platform/log/Log.h"

void BoardHud::Reset() {
  showTips = nullptr;
  setGuideStep = setBtnState = showNewLevel = comeInAnimation = slot = nullptr;
  propLevel = nullptr;
}

// Null while no board area is published or its child is missing.
engine::GameObject* BoardWindow::BubbleParent() {
  BoardWindow* w = Instance();
  return w ? w->bubbleParent.get() : nullptr;
}

void BoardWindow::Awake() {
  Publish(this);
  bubbleParent = gameObject()->FindChild("BubbleParent");
  if (!bubbleParent) engine::log::Error("BoardWindow: the board area has no BubbleParent");
}
