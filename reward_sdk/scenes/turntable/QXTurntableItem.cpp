/*
 * Places and fills one wheel sector from its angle and index, and flashes it when it wins. Layout
 * can run before Awake, so both go through Prepare to find the children. The parity of the index
 * picks the colours, in Layout and again when the flash fades.
 */
#include "reward_sdk/scenes/turntable/QXTurntableItem.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/records/DoubleExtensions.h"

namespace Drelmo::Sorvik::QXSDK {

namespace tw = engine::tween;

SectorPlacement SectorPlacement::Of(float angle, int index) {
  SectorPlacement p;
  p.fill = angle / 360;
  // The half step turns the sector to the middle of its slice. With eight sectors of 45 degrees,
  // index 1 gets rotation 67.5, container turn -22.5, fill 0.125 and icon scale 0.75.
  p.rotation = (static_cast<float>(index) + 0.5f) * angle;
  p.containerRotation = -angle / 2;
  p.iconScale = angle < 60 ? angle / 60 : 1;
  p.even = index % 2 == 0;
  return p;
}

void QXTurntableItem::Awake() { Prepare(); }

void QXTurntableItem::Prepare() {
  // A found bgImage marks the lookup as done, so later calls return at once.
  if (bgImage) return;
  engine::GameObject* o = gameObject();
  auto find = [o](const char* path) { return o->Find(path); };
  if (auto* g = find("bgImage")) bgImage = g->GetComponent<engine::Image>();
  containerTrans = find("containerTrans");
  if (auto* g = find("containerTrans/iconImage")) iconImage = g->GetComponent<engine::Image>();
  if (auto* g = find("containerTrans/awardText")) awardText = g->GetComponent<engine::Text>();
}

void QXTurntableItem::Layout(float angle, int i, const YRAward& itemInfo) {
  Prepare();
  index = i;
  data = itemInfo;
  SectorPlacement p = SectorPlacement::Of(angle, i);
  if (auto* bg = bgImage.get()) {
    bg->SetFillAmount(p.fill);
    bg->SetColor(p.even ? xColor : yColor);
  }
  transform().SetLocalEulerAngles({0, 0, p.rotation});
  if (auto* c = containerTrans.get()) c->transform().SetLocalEulerAngles({0, 0, p.containerRotation});
  if (auto* icon = iconImage.get()) {
    // From 60 degrees up, the scale set in the template is kept.
    if (angle < 60) icon->transform().SetLocalScale({p.iconScale, p.iconScale, 1});
    SDKTool::SetCurrencyIcon(icon, itemInfo.sysCode, itemInfo.sysIcon);
  }
  if (auto* t = awardText.get()) {
    if (angle < 60 && iconImage) t->transform().SetLocalScale(iconImage->transform().localScale());
    t->SetColor(p.even ? xTextColor : yTextColor);
    t->SetText(DoubleExtensions::ToCurrencyString(itemInfo.amount, true));
  }
}

void QXTurntableItem::AwardEffect() {
  engine::Image* bg = bgImage.get();
  if (!bg) return;
  bg->SetColor(rewardColor);
  engine::Ref<QXTurntableItem> self(this);
  // The background already has rewardColor, so this first tween holds it for 0.3 s before the 0.7
  // s fade back. The Ref is checked again because the item may be gone by then.
  tw::DOColor(*bg, rewardColor, 0.3f).OnComplete([self] {
    auto* item = self.get();
    if (!item || !item->bgImage) return;
    tw::DOColor(*item->bgImage, item->index % 2 == 0 ? item->xColor : item->yColor, 0.7f);
  });
}

}  // namespace Drelmo::Sorvik::QXSDK
