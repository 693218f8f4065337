/*
 * Binds a cell's picture and animation on first need and drives both. Each public method calls
 * Prepare itself, so it works before Awake has run; a missing child or component is skipped.
 */
#include "reward_sdk/scenes/scratch/CardItem.h"

#include "platform/fx/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Drelmo::Sorvik::QXSDK {

void CardItem::Awake() { Prepare(); }

void CardItem::Prepare() {
  if (!cardIcon)
    if (engine::GameObject* icon = gameObject()->FindChild("cardIcon")) cardIcon = icon->GetComponent<engine::Image>();
  if (!ani) ani = GetComponent<engine::Animation>();
}

void CardItem::SetIcon(int id, engine::SpritePtr sprite, std::shared_ptr<engine::Material> grayMat) {
  Prepare();
  cardId = id;
  if (auto* icon = cardIcon.get()) {
    icon->SetSprite(std::move(sprite));
    icon->SetMaterial(std::move(grayMat));
  }
}

void CardItem::PlayAni() {
  Prepare();
  if (auto* a = ani.get()) a->Play(kAwardClip);
}

void CardItem::StopAni() {
  Prepare();
  if (auto* a = ani.get()) {
    a->Stop();
    // Sampling time 0 after the stop returns the cell to the clip's opening pose.
    a->Sample(kAwardClip, 0);
  }
}

}  // namespace Drelmo::Sorvik::QXSDK
