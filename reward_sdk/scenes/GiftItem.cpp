/*
 * Finds the parts of a gift tile by child name and sends a click on the closed gift to OpenGift,
 * which passes the tile's index to the callback given in Init.
 */
#include "reward_sdk/scenes/GiftItem.h"

#include "platform/fx/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"

namespace Drelmo::Sorvik::QXSDK {

void GiftItem::Awake() {
  engine::GameObject* closed = gameObject()->FindChild("Close");
  close = closed ? closed->GetComponent<engine::Button>() : nullptr;
  idle = closed ? closed->GetComponent<engine::Animation>() : nullptr;
  open = gameObject()->FindChild("Open");
  bg = GetComponent<engine::Image>();
  if (!close || !open) engine::log::Warning(gameObject()->name() + ": a gift tile needs its Close button and Open look");
  engine::Ref<GiftItem> self(this);
  // The callback is read at the click, so Init may come before or after Awake.
  if (auto* b = close.get())
    b->onClick.AddListener([self] {
      if (auto* g = self.get()) g->OpenGift();
    });
}

}  // namespace Drelmo::Sorvik::QXSDK
