/*
 * Wears the cover away as the player drags and tells its owner about the start, progress and end.
 * EraseInit must supply a cover first; pointer events then lead through CheckPoint to
 * CheckLocalPoint, which clears alpha and counts it in colorA. The first erase starts Progress,
 * which has that count turned into a percentage and the cover finished. progressRun_ ties the
 * polling to one run: raising it makes an older Progress loop stop at its next check.
 */
#include "reward_sdk/scenes/scratch/EraseMask.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/audio/AudioManager.h"

namespace Drelmo::Sorvik::QXSDK {

using engine::Vec2;

void EraseMask::Awake() {
  if (!uiTex) uiTex = GetComponent<engine::RawImage>();
}

void EraseMask::OnDisable() { ++progressRun_; }

void EraseMask::EraseInit(std::shared_ptr<engine::Texture2D> image) {
  if (!uiTex) uiTex = GetComponent<engine::RawImage>();
  tex = std::move(image);
  ++progressRun_;
  colorA = 0;
  curFate = 0;
  isStartEraser = isEndEraser = false;
  startDraw = twoPoints = false;
  if (!tex) {
    maxColorA = 0;
    return;
  }
  if (!MyTex || MyTex->width() != tex->width() || MyTex->height() != tex->height())
    MyTex = std::make_shared<engine::Texture2D>(tex->width(), tex->height());
  // Erasing works on this copy, so the image passed in stays whole and can serve another
  // EraseInit.
  MyTex->pixels() = tex->pixels();
  MyTex->Apply();
  mWidth = MyTex->width();
  mHeight = MyTex->height();
  maxColorA = 0;
  const auto& px = MyTex->pixels();
  for (size_t i = 3; i < px.size(); i += 4) maxColorA += px[i] != 0;
  if (auto* raw = uiTex.get()) raw->SetTexture(MyTex);
}

void EraseMask::CheckPoint(Vec2 screenPos) {
  Vec2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*gameObject(), screenPos, local)) return;
  CheckLocalPoint(local);
}

void EraseMask::CheckLocalPoint(Vec2 local) {
  if (!MyTex) return;
  const int hw = mWidth / 2, hh = mHeight / 2;
  const float x = local.x, y = local.y;
  if (!(x > -hw && x < hw && y > -hh && y < hh)) return;
  const int cx = static_cast<int>(x), cy = static_cast<int>(y);
  const float b2 = static_cast<float>(brushSize) * static_cast<float>(brushSize);
  auto& px = MyTex->pixels();
  for (int i = cx - brushSize; i < cx + brushSize; ++i) {
    const int col = i + hw;
    if (col < 0 || col >= mWidth) continue;
    for (int j = cy - brushSize; j < cy + brushSize; ++j) {
      const int up = j + hh;  // rows counted from the bottom, as the local y axis
      if (up < 0 || up >= mHeight) continue;
      const float dx = static_cast<float>(i) - x, dy = static_cast<float>(j) - y;
      if (dx * dx + dy * dy > b2) continue;
      // Local y points up but rows are stored from the top: with mHeight 300, j 100 gives up 250
      // and row 49.
      std::uint8_t& alpha = px[(static_cast<size_t>(mHeight - 1 - up) * mWidth + col) * 4 + 3];
      if (alpha == 0) continue;
      alpha = 0;
      colorA += 1;
    }
  }
  // Fires on the first point inside the cover, even if the disc cleared nothing there.
  if (!isStartEraser) {
    isStartEraser = true;
    if (auto start = eraserStartEvent) start();
    StartRoutine(Progress());
  }
  MyTex->Apply();
}

engine::Routine EraseMask::Progress() {
  const int run = ++progressRun_;
  while (run == progressRun_ && !isEndEraser) {
    getTransparentPercent();
    // The call above may have finished the cover, or its callbacks may have begun a new run.
    if (run != progressRun_ || isEndEraser) co_return;
    co_await engine::WaitSeconds(0.2);
  }
}

void EraseMask::getTransparentPercent() {
  if (isEndEraser) return;
  // Rounded to two decimals, so 1000 of 3000 pixels give 33.33; a cover without visible pixels
  // stays at 0.
  curFate = maxColorA > 0 ? std::round(colorA / maxColorA * 100 * 100) / 100 : 0;
  if (auto progress = eraserProgressEvent) progress(curFate);
  if (curFate >= rate) {
    // Flag and run are settled before the cover hides and the end callback runs, so that callback
    // may call EraseInit without its reset being overwritten here.
    isEndEraser = true;
    ++progressRun_;
    gameObject()->SetActive(false);
    if (auto end = eraserEndEvent) end();
  }
}

std::vector<Vec2> EraseMask::Beizier(Vec2 start, Vec2 mid, Vec2 end, int segments) {
  segments = std::max(segments, 1);
  std::vector<Vec2> points{start};
  for (int k = 1; k < segments; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(segments), u = 1 - t;
    points.push_back({u * u * start.x + 2 * t * u * mid.x + t * t * end.x,
                      u * u * start.y + 2 * t * u * mid.y + t * t * end.y});
  }
  points.push_back(end);
  return points;
}

int EraseMask::SegmentsFor(float length) const {
  // With radius 12, a length of 30 gives 2 segments, 5 gives 1 after clamping and 200 gives 10.
  int n = radius > 0 ? static_cast<int>(length / radius) : 1;
  return std::clamp(n, 1, 10);
}

void EraseMask::OnPointerDown(Vec2 screenPos) {
  if (isLock || isEndEraser) return;
  if (AudioManager* audio = AudioManager::Instance.get()) audio->SoundPlay("GameScratching", 1);
  startDraw = true;
  penultPos = screenPos;
  CheckPoint(screenPos);
}

void EraseMask::OnDrag(Vec2 screenPos) {
  if (isLock || isEndEraser) return;
  // The first drag event after a press only sets the curve's starting point.
  if (!twoPoints) {
    lastPos = screenPos;
    twoPoints = true;
    return;
  }
  float length = std::hypot(screenPos.x - lastPos.x, screenPos.y - lastPos.y);
  if (length <= distance) {
    lastPos = screenPos;
    return;
  }
  CheckPoint(screenPos);
  // penultPos is the control point, at first the press position; the curve fills the gap between
  // two drag events.
  std::vector<Vec2> curve = Beizier(lastPos, penultPos, screenPos, SegmentsFor(length));
  for (Vec2 p : curve) {
    if (isEndEraser) break;
    CheckPoint(p);
  }
  lastPos = screenPos;
  // With fewer than three points there is no inner one, and the old control point stays.
  if (curve.size() >= 3) penultPos = curve[curve.size() - 2];
}

void EraseMask::OnPointerUp() {
  if (isLock || isEndEraser) return;
  startDraw = twoPoints = false;
}

bool EraseMask::HandlesPointerEvent(engine::PointerEvent kind) const {
  using K = engine::PointerEvent;
  return kind == K::Down || kind == K::Up || kind == K::BeginDrag || kind == K::Drag || kind == K::EndDrag;
}

void EraseMask::OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData& data) {
  using K = engine::PointerEvent;
  switch (kind) {
    case K::Down: OnPointerDown(data.position); break;
    case K::Drag: OnDrag(data.position); break;
    case K::Up: OnPointerUp(); break;
    default: break;
  }
}

}  // namespace Drelmo::Sorvik::QXSDK
