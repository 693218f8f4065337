#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/records/YRRecords.h"

namespace engine {
class Image;
}

namespace Drelmo::Sorvik::QXSDK {

// One symbol of a slot reel: its award and its picture (the object's own Image, else the child "Image").
class MachineItem : public engine::Component {
 public:
  YRAward data;
  // The item's local position when the current spin began.
  engine::Vec3 startPos{};

  void Layout(const YRAward& award, engine::SpritePtr sprite);
  engine::Image* image() const;
};

}  // namespace Drelmo::Sorvik::QXSDK
