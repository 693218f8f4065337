#pragma once
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The offer wall's rule page model (no data): behind the coin_wall switch, the page at once.
class QXIntegralWallRuleModel : public ViewModel<QXIntegralWallRuleModel> {
 public:
  QXIntegralWallRuleModel() { sceneType = ExtendsSceneType::IntegralWallRule; }
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
