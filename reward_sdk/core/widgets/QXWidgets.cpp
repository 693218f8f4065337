/*
 * Four separate UI behaviours that share no state. One fades an image in, one forwards a click to
 * the object beneath it, one reports a drag that ends at the bottom of a list, and one chooses
 * which screen side the canvas scaler follows. When the image, list or scaler that a behaviour
 * needs is missing, it does nothing.
 */
#include "reward_sdk/core/widgets/QXWidgets.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "reward_sdk/core/net/SDKTool.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {
engine::Color ColorOf(const char* hex) {
  auto c = SDKTool::HexToColor(hex);
  return c ? engine::Color{(*c)[0], (*c)[1], (*c)[2], (*c)[3]} : engine::Color::White();
}
}  // namespace

void QXNoThanksFade::Start() {
  // The image is sought in order: the field, the object at imagePath, then this object.
  if (!image && !imagePath.empty())
    if (engine::GameObject* o = gameObject()->Find(imagePath)) image = o->GetComponent<engine::Image>();
  if (!image) image = GetComponent<engine::Image>();
  engine::Image* img = image.get();
  if (!img) return;
  // Alpha 00 is set before the tween starts, so the image is already transparent during the delay.
  img->SetColor(ColorOf("FFFFFF00"));
  engine::tween::DOColor(*img, ColorOf("FFFFFFFF"), 0.5f).SetDelay(static_cast<float>(noThankDelayTime));
}

void QXNoThanksFade::OnDisable() {
  if (engine::Image* img = image.get()) engine::tween::Kill(img, false);
}

void QXPassClickButton::OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData& data) {
  if (kind != engine::PointerEvent::Click) return;
  engine::GameObject* self = gameObject();
  engine::GameObject* current = data.pointerCurrentRaycast.gameObject;
  for (const engine::RaycastResult& hit : engine::ui::RaycastAll(self->world(), data.position)) {
    // With hits label (current), panel and list, only the panel's handlers run. The event data
    // goes on as it came, so its current raycast still names the label.
    if (!hit.gameObject || hit.gameObject == current) continue;
    // Only the first other hit gets the click, on its own object; never this button again.
    if (hit.gameObject == self) return;
    for (engine::Component* c : hit.gameObject->GetComponents<engine::Component>())
      if (auto* handler = dynamic_cast<engine::IPointerHandler*>(c))
        if (handler->HandlesPointerEvent(engine::PointerEvent::Click))
          handler->OnPointerEvent(engine::PointerEvent::Click, data);
    return;
  }
}

void QXScrollRectControl::Start() {
  if (!billItemScrollRect) billItemScrollRect = GetComponent<engine::ScrollRect>();
}

void QXScrollRectControl::OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData&) {
  if (kind != engine::PointerEvent::EndDrag) return;
  engine::ScrollRect* list = billItemScrollRect.get();
  // The tolerance allows for rounding: a position of 0.0004 counts as the bottom, 0.01 does not.
  if (list && list->verticalNormalizedPosition() < 0.001f && OnBottom) OnBottom();
}

void QXViewAdjust::Awake() {
  auto* scaler = GetComponent<engine::CanvasScaler>();
  if (!scaler || engine::Screen::height() <= 0) return;
  float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // 1080x2400 gives 0.45 and matches the width (0); 1080x1920 gives 0.5625, just above the limit,
  // and matches the height (1).
  scaler->matchWidthOrHeight = aspect < kTallAspect ? 0.f : 1.f;
}

}  // namespace Drelmo::Sorvik::QXSDK
