#pragma once
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The bonus pool's rule page. Template references: close (button), bonusPoolRule2 (text).
class QXBonusPoolRuleView : public QXExtendsView {
 public:
  engine::Ref<engine::Button> close;
  engine::Ref<engine::Text> bonusPoolRule2;
  static void Install();

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
