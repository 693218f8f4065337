#pragma once
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/malls/LuckyDrawRules.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The phone draw's rule page: the activity's days and the three rules. Template references: data, close,
// rule1, rule2, rule3.
class QXLuckyDrawRuleView : public QXExtendsView {
 public:
  engine::Ref<engine::Text> data;
  engine::Ref<engine::Button> close;
  engine::Ref<engine::Text> rule1, rule2, rule3;

  // "Y.M.D-Y.M.D": the first day and the last (the day before the stored end), without leading zeros.
  static std::string DateRange(LuckyDate start, LuckyDate over);
  void OnClose();
  static void Install();

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
