#pragma once
#include <functional>

#include "platform/scene/Component.h"

namespace engine {
class Animation;
class Button;
class Image;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// One gift tile of the offline box. Its children: "Close" (the closed gift, a button, with the idle animation),
// "Open" (the opened look); the tile's own image is its background.
class GiftItem : public engine::Component {
 public:
  engine::Ref<engine::Button> close;
  engine::Ref<engine::GameObject> open;
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Animation> idle;
  int index = 0;
  std::function<void(int)> callback;

  void Init(int i, std::function<void(int)> action) {
    index = i;
    callback = std::move(action);
  }
  void OpenGift() {
    if (callback) callback(index);
  }

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDK
