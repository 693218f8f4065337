#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "reward_sdk/core/records/YRRecords.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// Where one wheel sector goes: its fill, turn, the turn of its icon holder and the icon scale.
struct SectorPlacement {
  float fill = 0;
  float rotation = 0;
  float containerRotation = 0;
  float iconScale = 1;
  bool even = true;
  static SectorPlacement Of(float angle, int index);
};

// One sector of the turntable. Template references (children): bgImage (radial fill), containerTrans,
// containerTrans/iconImage, containerTrans/awardText.
class QXTurntableItem : public engine::Component {
 public:
  engine::Ref<engine::Image> bgImage, iconImage;
  engine::Ref<engine::GameObject> containerTrans;
  engine::Ref<engine::Text> awardText;
  int index = 0;
  YRAward data;
  engine::Color rewardColor{1, 189 / 255.f, 0, 1};
  engine::Color xColor{1, 1, 1, 1}, xTextColor{1, 0.84f, 0, 1};
  engine::Color yColor{223 / 255.f, 212 / 255.f, 1, 1}, yTextColor{1, 1, 1, 1};

  void Layout(float angle, int index, const YRAward& itemInfo);
  void AwardEffect();

 protected:
  void Awake() override;

 private:
  // Finds the children the first time (a page built inactive lays its sectors out before their Awake).
  void Prepare();
};

}  // namespace Drelmo::Sorvik::QXSDK
