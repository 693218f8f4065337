/*
 * Clears the alpha of texels under the pointer and reports once enough of the image is gone. Start
 * gives the image its own copy of the texture; until that copy exists, and after the finish,
 * erasing does nothing. Pointer events arrive in screen coordinates, pass through EraseScreen into
 * the image's local space and end in EraseLocal.
 */
#include "reward_sdk/scenes/scratch/EraseHandler.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Drelmo::Sorvik::QXSDK {

void EraseHandler::Start() {
  auto* raw = GetComponent<engine::RawImage>();
  if (!raw || !raw->texture() || texture) return;
  texture = std::make_shared<engine::Texture2D>(*raw->texture());
  raw->SetTexture(texture);
  total = static_cast<double>(texture->width()) * texture->height();
}

void EraseHandler::EraseLocal(engine::Vec2 local) {
  if (!texture || finished) return;
  const int w = texture->width(), h = texture->height();
  const int cx = static_cast<int>(std::lround(local.x)) + w / 2;
  // Rows are stored from the top while local y points up: with h 200, y 0 gives row 99.
  const int cy = h - 1 - (static_cast<int>(std::lround(local.y)) + h / 2);
  auto& px = texture->pixels();
  for (int y = std::max(0, cy - brushRadius); y <= std::min(h - 1, cy + brushRadius); ++y)
    for (int x = std::max(0, cx - brushRadius); x <= std::min(w - 1, cx + brushRadius); ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > brushRadius * brushRadius) continue;
      std::uint8_t& a = px[(static_cast<size_t>(y) * w + x) * 4 + 3];
      // Already cleared texels are skipped, so overlapping discs do not count twice.
      if (a <= 1) continue;
      a = 0;
      cleared += 1;
    }
  texture->Apply();
  // Rounded to hundredths, so a cleared share of 0.896 already meets a finishPercent of 0.9.
  double share = total > 0 ? std::round(cleared / total * 100) / 100 : 0;
  if (share >= finishPercent) {
    finished = true;
    if (auto* raw = GetComponent<engine::RawImage>()) raw->SetEnabled(false);
    if (auto done = eraseFinishEvent) done();
  }
}

void EraseHandler::EraseScreen(engine::Vec2 screen) {
  engine::Vec2 local;
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*gameObject(), screen, local)) EraseLocal(local);
  // Kept even when the point misses the image, so drawOffset is measured from the last point
  // tried.
  last_ = screen;
}

bool EraseHandler::HandlesPointerEvent(engine::PointerEvent kind) const {
  using K = engine::PointerEvent;
  return kind == K::Down || kind == K::Up || kind == K::BeginDrag || kind == K::Drag || kind == K::EndDrag;
}

void EraseHandler::OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData& data) {
  using K = engine::PointerEvent;
  if (kind == K::Down || kind == K::Up) {
    EraseScreen(data.position);
  } else if (kind == K::Drag &&
             std::hypot(data.position.x - last_.x, data.position.y - last_.y) >= drawOffset) {
    EraseScreen(data.position);
  }
}

}  // namespace Drelmo::Sorvik::QXSDK
