#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reward_sdk/core/remote/ConfigModel.h"
#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallConfig.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The offer wall's model: the wall request, the entries' order, the partner games' deep links.
// commonData holds the ordered std::vector<QXIntegralEntry> of the last ReqStar.
class QXIntegralWallModel : public ViewModel<QXIntegralWallModel> {
 public:
  QXIntegralWallModel() { sceneType = ExtendsSceneType::IntegralWall; }

  std::string targetPrdid;  // the game to scroll to when the wall opens
  std::optional<QXIntegralWallConfig> integralWallConfig;

  // POST "/api/coin_wall" {"data":{"gaid":...}}; code 0: the config is kept, the install counter caught up and
  // success gets the ordered entries; else fail(msg or the transport error).
  void ReqConfig(std::function<void(const std::vector<QXIntegralEntry>&)> success,
                 std::function<void(const std::string&)> fail);
  // Gate coin_wall and a non-empty advertising id; loading shown while the wall loads.
  void Show(ViewListener listener) override;
  void Show(const std::string& targetPrdid);
  void ReqStar(Action success, Action fail) override;

  // Claims of one task; the body's data holds prdId and taskId. On code 0 success runs first. Coin mode
  // ("/api/coin_wall/take"): the new coin balance is published when addCoin > 0 and the reward pop-up shows
  // addCoin. Cash mode ("/api/coin_wall/take_withdraw_coin"): takeAmount and the new withdrawable amount go to
  // withdrawText and into integralWallConfig. A refusal or transport failure is logged and runs fail.
  static void OnPointTake(const std::string& prdId, int taskId, Action success, Action fail);
  static void OnCoinTake(const std::string& prdId, int taskId, Action success, Action fail,
                         std::function<void(double takeAmount, double amount)> withdrawText = {});
  // The reward pop-up for a coin claim (QXRewardView without bonus, doubling or placement; tests replace it).
  static std::function<void(double addCoin)> showReward;
  // Cashes out the collected amount (only when it is above 0) through the withdraw view; on success the amount
  // moves to totalAmount and redraw runs.
  void Withdraw(Action redraw);

  // The entries in display order: games by index (after the weight), the OKSpin placement when it is shown and
  // ready, then the server's other entries. A stable sort: equal indexes keep the server's order.
  static std::vector<QXIntegralEntry> Order(const QXIntegralWallConfig& config,
                                            const std::optional<QXSDK::OKSpinPlacement>& okSpin, bool okSpinReady);
  // The game's link with the bind code, media source and product id (Adjust form when the link is on the Adjust
  // tracker host, setting "partners.adjust.trackerHost"; else the OneLink form).
  static std::string DeepLink(const QXIntegralItem& game, const std::string& inviteCode, const std::string& productId);
  // The card's Install/Go: logs "oneLinkUrl = " + link and asks the Android layer to open the game; its status
  // is reported as "Integral_Wall_item_click". A refused game or link is logged and opens nothing.
  static void OpenGame(const QXIntegralItem& game, const std::string& gameCode, int taskId);
  // The Android layer opens only dotted Java package and class names and links the device layer would open.
  static bool CanOpenGame(const QXIntegralItem& game, const std::string& link, std::string* why = nullptr);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
