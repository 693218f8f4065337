#pragma once
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class Animation;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// One cell of a scratch card's grid: a symbol picture (the child "cardIcon") and its win animation.
class CardItem : public engine::Component {
 public:
  static constexpr const char* kAwardClip = "cardAward";

  engine::Ref<engine::Image> cardIcon;
  int cardId = -1;
  engine::Ref<engine::Animation> ani;

  // Shows the symbol; a grey material draws it without colour, none in full colour.
  void SetIcon(int id, engine::SpritePtr sprite, std::shared_ptr<engine::Material> grayMat);
  void PlayAni();
  void StopAni();

 protected:
  void Awake() override;

 private:
  void Prepare();
};

}  // namespace Drelmo::Sorvik::QXSDK
