/*
 * Turns a slice angle, a position and a reward record into one drawn slice of the wheel. Layout
 * sets rotation, fill, scale, text and icon; AwardEffect later flashes the background, and
 * ResetColor gives back the colour that the index decides. A missing child is logged once resolved
 * and then skipped, so the remaining parts are still set.
 */
#include "reward_sdk/extensions/malls/QXNewWheelItem.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/extensions/malls/QXNewWheelRules.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace tw = engine::tween;

void QXNewWheelItem::Awake() { Resolve(); }

void QXNewWheelItem::Resolve() {
  engine::GameObject* o = gameObject();
  if (auto* bg = o->FindChild("Bg")) bgImage = bg->GetComponent<engine::Image>();
  containerTrans = o->FindChild("Container");
  if (auto* c = containerTrans.get()) {
    if (auto* icon = c->FindChild("Icon")) iconImage = icon->GetComponent<engine::Image>();
    if (auto* text = c->FindChild("Text")) awardText = text->GetComponent<engine::Text>();
  }
  if (!bgImage || !iconImage || !awardText) engine::log::Warning(o->name() + ": a wheel slice needs Bg, Container/Icon, Container/Text");
}

void QXNewWheelItem::ReadFields(const nlohmann::json& fields) {
  auto it = fields.find("icons");
  if (it == fields.end() || !it->is_array()) return;
  icons.clear();
  for (const auto& icon : *it)
    if (icon.is_string()) icons.push_back(icon.get<std::string>());
}

void QXNewWheelItem::Layout(float angle, int i, const QXNewWheelInfo& itemInfo) {
  // A slice made under an inactive page is laid out before its own Awake.
  if (!bgImage) Resolve();
  // Must be set before ResetColor below, since BaseColor picks the colour from the parity of
  // index.
  index = i;
  data = itemInfo;
  // With eight slices the angle is 45: the fill is 0.125 of the circle, and the container turns by
  // -22.5 degrees, half the slice.
  if (auto* bg = bgImage.get()) bg->SetFillAmount(angle / 360);
  transform().SetLocalEulerAngles({0, 0, QXNewWheelRules::SegmentRotation(i, angle)});
  if (auto* c = containerTrans.get()) c->transform().SetLocalEulerAngles({0, 0, -0.5f * angle});
  if (angle < 60) {
    float s = QXNewWheelRules::IconScale(angle);
    if (auto* icon = iconImage.get()) icon->transform().SetLocalScale({s, s, 1});
    if (auto* text = awardText.get()) text->transform().SetLocalScale({s, s, 1});
  }
  ResetColor();
  if (auto* text = awardText.get()) text->SetText(QXNewWheelRules::AwardText(itemInfo.rate));
  if (auto* icon = iconImage.get()) {
    // With three icons, type 3 takes icons[2], while types 0 and 4 log a warning and leave the
    // sprite as it was.
    if (itemInfo.type >= 1 && itemInfo.type <= static_cast<int>(icons.size()))
      icon->SetSprite(engine::Sprites::Load(icons[itemInfo.type - 1]));
    else
      engine::log::Warning("wheel slice " + std::to_string(itemInfo.id) + ": no icon for type " + std::to_string(itemInfo.type));
  }
}

void QXNewWheelItem::ResetColor() {
  if (auto* bg = bgImage.get()) bg->SetColor(BaseColor());
}

// The first tween runs to the colour already set, so it only holds it for 0.3 s before the 0.7 s
// fade. The slice ends in the prize colour and keeps it until ResetColor or Layout runs.
void QXNewWheelItem::AwardEffect() {
  engine::Image* bg = bgImage.get();
  if (!bg) return;
  bg->SetColor(rewardColor);
  tw::Sequence s = tw::NewSequence();
  s.Append(tw::DOColor(*bg, rewardColor, 0.3f)).Append(tw::DOColor(*bg, BaseColor(), 0.7f)).Append(tw::DOColor(*bg, rewardColor, 0.3f));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
