#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "reward_sdk/extensions/malls/QXNewWheelRecords.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDKExtends {

// One slice of the new wheel. Children: "Bg" (radial-fill image), "Container" (holds "Icon" and "Text").
// Template field "icons": the sprite of each icon type, type t being entry t-1.
class QXNewWheelItem : public engine::Component {
 public:
  engine::Ref<engine::Image> bgImage;
  engine::Ref<engine::GameObject> containerTrans;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Text> awardText;
  int index = 0;
  QXNewWheelInfo data;
  std::vector<std::string> icons;
  engine::Color rewardColor{0xf7 / 255.0f, 0x99 / 255.0f, 0x53 / 255.0f, 1};
  engine::Color xColor{0xF6 / 255.0f, 0xC0 / 255.0f, 0x6B / 255.0f, 1};
  engine::Color yColor{1, 0xF9 / 255.0f, 0xC5 / 255.0f, 1};

  void Layout(float angle, int i, const QXNewWheelInfo& itemInfo);
  void ResetColor();
  // The win flash: the prize colour, then the base colour, then the prize colour again.
  void AwardEffect();
  engine::Color BaseColor() const { return index % 2 == 0 ? xColor : yColor; }

  void ReadFields(const nlohmann::json& fields);

 protected:
  void Awake() override;

 private:
  void Resolve();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
