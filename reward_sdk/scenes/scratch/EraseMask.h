#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"
#include "platform/ui/EventSystem.h"

namespace engine {
class RawImage;
class Texture2D;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// A scratch cover: a raw image whose working copy of the cover texture loses its pixels under a disc brush
// along each drag. Cover-local units are texels (the cover texture is made at the raw image's rect size).
// The cleared share is a running count read every 0.2 s from the first erase; at `rate` percent the cover
// hides and eraserEndEvent runs.
class EraseMask : public engine::Component, public engine::IPointerHandler {
 public:
  engine::Ref<engine::RawImage> uiTex;
  std::shared_ptr<engine::Texture2D> tex;
  std::shared_ptr<engine::Texture2D> MyTex;
  int mWidth = 0, mHeight = 0;
  bool isStartEraser = false, isEndEraser = false;
  int brushSize = 50;
  int rate = 70;
  // The cover's pixels that can be cleared: its non-transparent ones, counted once per EraseInit.
  double maxColorA = 0;
  double colorA = 0;
  std::function<void()> eraserStartEvent, eraserEndEvent;
  std::function<void(double)> eraserProgressEvent;
  bool isLock = false;
  bool startDraw = false, twoPoints = false;
  engine::Vec2 lastPos{}, penultPos{};
  float radius = 12;
  float distance = 1;
  double curFate = 0;

  void EraseInit(std::shared_ptr<engine::Texture2D> image);
  void SetLock(bool lock) { isLock = lock; }
  // Erases the brush disc around a screen point (pixels, y up) when it falls inside the cover.
  void CheckPoint(engine::Vec2 screenPos);
  // The same for a point in the cover's local space (texels from its centre, y up).
  void CheckLocalPoint(engine::Vec2 local);
  // [start, B(1/n) .. B((n-1)/n), end] on the quadratic curve start -> end with control point mid.
  static std::vector<engine::Vec2> Beizier(engine::Vec2 start, engine::Vec2 mid, engine::Vec2 end, int segments);
  // Segments for a drag step of `length` screen units: length / radius, truncated, within 1..10.
  int SegmentsFor(float length) const;
  void getTransparentPercent();

  void OnPointerDown(engine::Vec2 screenPos);
  void OnDrag(engine::Vec2 screenPos);
  void OnPointerUp();

  bool HandlesPointerEvent(engine::PointerEvent kind) const override;
  void OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine Progress();
  int progressRun_ = 0;
};

}  // namespace Drelmo::Sorvik::QXSDK
