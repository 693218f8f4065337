#pragma once
#include <functional>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/EventSystem.h"

namespace engine {
class RawImage;
class Texture2D;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// A plainer eraser beside EraseMask (no page uses it): discs of brushRadius texels at the press, at drag points
// drawOffset apart and at the release; at finishPercent cleared the image goes and eraseFinishEvent runs once.
class EraseHandler : public engine::Component, public engine::IPointerHandler {
 public:
  int brushRadius = 50;
  float drawOffset = 10;
  float finishPercent = 0.9f;
  std::function<void()> eraseFinishEvent;
  std::shared_ptr<engine::Texture2D> texture;
  double total = 0, cleared = 0;
  bool finished = false;

  // Erases around a point in the image's local space (texels from its centre, y up).
  void EraseLocal(engine::Vec2 local);
  bool HandlesPointerEvent(engine::PointerEvent kind) const override;
  void OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData& data) override;

 protected:
  void Start() override;

 private:
  void EraseScreen(engine::Vec2 screen);
  engine::Vec2 last_{};
};

}  // namespace Drelmo::Sorvik::QXSDK
