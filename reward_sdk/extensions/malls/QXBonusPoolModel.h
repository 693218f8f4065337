#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UiEvent.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/malls/QXAdRebateCoinInfo.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The bonus pool's model: fetches the pool state and broadcasts every state fetched or cashed out; commonData is
// the QXAdRebateCoinInfo the page opens with.
class QXBonusPoolModel : public ViewModel<QXBonusPoolModel> {
 public:
  using Success = std::function<void(const QXAdRebateCoinInfo&)>;
  using Fail = std::function<void(const std::string&)>;

  QXBonusPoolModel();

  // Hears every state after a successful fetch and after a bonus-pool cash-out.
  static engine::UiEvent<const QXAdRebateCoinInfo&> infoSyncListener;

  // Behind the bonus_pool switch: the state (with the loading overlay), then the page.
  void Show(ViewListener listener) override;
  // Behind the bonus_pool switch: the page at once with the state at hand.
  void Show(const QXAdRebateCoinInfo& info, ViewListener listener);
  void ReqStar(Action success, Action fail) override;
  // GET /api/ad_rebate/coin_info, no overlay. The state becomes the player's bonus record (PlayerInfo) before
  // success hears it. fail gets the reply's msg (or "") or the transport error.
  static void ReqConfig(Success success, Fail fail);
  // The player's bonus record of a pool state.
  static QXSDK::PlayerBonusRecord RecordOf(const QXAdRebateCoinInfo& info);

  // The core's login fetch reads the pool through ReqConfig.
  static void InstallPlayerSeam();

 private:
  std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
