/*
 * Stores a reel symbol's award and shows its sprite. The award is kept even when no Image is
 * found, and in that case the sprite is simply dropped.
 */
#include "reward_sdk/scenes/slot/MachineItem.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Drelmo::Sorvik::QXSDK {

engine::Image* MachineItem::image() const {
  if (auto* own = GetComponent<engine::Image>()) return own;
  engine::GameObject* child = gameObject()->FindChild("Image");
  return child ? child->GetComponent<engine::Image>() : nullptr;
}

void MachineItem::Layout(const YRAward& award, engine::SpritePtr sprite) {
  data = award;
  if (auto* img = image()) img->SetSprite(std::move(sprite));
}

}  // namespace Drelmo::Sorvik::QXSDK
