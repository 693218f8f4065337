#pragma once
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/EventSystem.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// Fades the no-thanks button in: invisible for noThankDelayTime seconds, then opaque over 0.5 s.
class QXNoThanksFade : public engine::Component {
 public:
  int noThankDelayTime = 3;
  engine::Ref<engine::Image> image;  // its own image when unset
  std::string imagePath;             // from the template, relative to this object

 protected:
  void Start() override;
  void OnDisable() override;
};

// Passes a click on to the widget under this one.
class QXPassClickButton : public engine::Component, public engine::IPointerHandler {
 public:
  bool HandlesPointerEvent(engine::PointerEvent kind) const override { return kind == engine::PointerEvent::Click; }
  void OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData& data) override;
};

// Calls OnBottom when a drag of its scroll list ends at the bottom.
class QXScrollRectControl : public engine::Component, public engine::IPointerHandler {
 public:
  engine::Ref<engine::ScrollRect> billItemScrollRect;
  std::function<void()> OnBottom;

  bool HandlesPointerEvent(engine::PointerEvent kind) const override {
    return kind == engine::PointerEvent::EndDrag;
  }
  void OnPointerEvent(engine::PointerEvent kind, engine::PointerEventData& data) override;

 protected:
  void Start() override;
};

// Tall screens match the canvas scaler to the width, others to the height.
class QXViewAdjust : public engine::Component {
 public:
  static constexpr float kTallAspect = 0.5622189f;

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDK
