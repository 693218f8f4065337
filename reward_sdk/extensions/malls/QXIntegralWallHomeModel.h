#pragma once
#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallConfig.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The home pop-up that promotes one partner game, offered by the offer-wall icon once per run.
class QXIntegralWallHomeModel : public ViewModel<QXIntegralWallHomeModel> {
 public:
  QXIntegralWallHomeModel() { sceneType = ExtendsSceneType::IntegralWallHome; }
  QXIntegralItem integralItem;
  bool isShow = false;  // set by the icon when it offers the pop-up; never cleared during the run

  // Stores the game; with a homeImage the page opens at once (behind coin_wall), else listener OnFail("").
  void Show(const QXIntegralItem& game, ViewListener listener);
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
