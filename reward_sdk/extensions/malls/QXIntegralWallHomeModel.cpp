/*
 * Opens the home pop-up for one game without a request: the game is handed in by the caller, so
 * ReqStar goes straight to ShowView.
 */
#include "reward_sdk/extensions/malls/QXIntegralWallHomeModel.h"

#include "reward_sdk/extensions/malls/QXIntegralWallHomeView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXIntegralWallHomeModel::Show(const QXIntegralItem& game, ViewListener newListener) {
  // Stored first, because the view reads its game from here when it awakes.
  integralItem = game;
  if (!game.homeImage.empty())
    Show(std::move(newListener));
  else if (newListener)
    newListener->OnFail("");
}

void QXIntegralWallHomeModel::Show(ViewListener newListener) {
  QXIntegralWallHomeView::Install();
  ShowAtOnce(ExtendsSceneType::IntegralWallHome, ExtendsSceneType::IntegralWallHome, std::move(newListener));
}

void QXIntegralWallHomeModel::ReqStar(Action, Action) { ShowView(); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
