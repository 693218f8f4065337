#pragma once
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The bonus pool's rule page model: the minimum cash amount the rule text names.
class QXBonusPoolRuleModel : public ViewModel<QXBonusPoolRuleModel> {
 public:
  QXBonusPoolRuleModel() { sceneType = ExtendsSceneType::BonusPoolRule; }
  double minAmount = 0;

  // Behind the bonus_pool switch: the page at once.
  void Show(ViewListener listener) override;
  void Show(double minAmount, ViewListener listener);
  void ReqStar(Action success, Action fail) override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
