#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "reward_sdk/core/models/AdRebateModel.h"
#include "reward_sdk/core/views/QXView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// The reward pop-up (common view RewardView): a coin, a bonus and a cash line, each shown only with an amount,
// and an optional double-by-video offer. Its close flies the game coins into the HUD and starts the cash-out of a
// cash amount. The pending reward is process-wide: the openers write it, the page reads it when it is laid out.
// An opener that arrives while the page is open waits and opens when that page closes.
// Template references: closeBtn, claimBtn, doubleBtn, debugBtn (buttons); balanceContent, bonusContent,
// moneyContent (lines) with balanceTxt, bonusTxt, moneyTxt; Root (raised while the native ad shows).
class QXRewardView : public QXCommonView {
 public:
  using Action = std::function<void()>;

  static double rewardCoins;
  static double rewardBonus;
  static bool isCanDouble;
  static std::string adPlacement;
  static std::shared_ptr<QXWithdrawInfo> withdrawInfo;
  // The pending coins are credited already (ShowCreditedView).
  static bool coinsCredited;

  static void ShowView(std::shared_ptr<QXWithdrawInfo> into, bool doubles);
  static void ShowView(double coin, double bonus, bool doubles, const std::string& placement);
  // adPlacement keeps its last value.
  static void ShowView(const AdRebateInfo& info, bool doubles);
  // Coins already added to the game coin by the caller: the coin line shows `coin` and the close adds nothing.
  static void ShowCreditedView(double coin, double bonus, const std::string& placement);
  // Fetches the ad-rebate reward (after a rewarded video when isShowAd) and opens the page when it pays coins.
  static void ShowView(const std::string& placement, bool isShowAd, bool canDouble);
  // Video "tree_reward", then the Christmas rebate; rewardFinish runs whatever it pays; no double offer.
  static void ShowChristmasReward(Action rewardFinish);

  // Whether the pending reward or one waiting for the open page carries this cash request (its cash-out has not
  // started yet).
  static bool Holds(const QXWithdrawInfo* cash);
  // Rewards waiting for the open page to close (tests).
  static size_t WaitingCount();
  // Forgets the pending and waiting rewards (tests).
  static void Reset();

  engine::Ref<engine::Button> closeBtn, claimBtn, doubleBtn, debugBtn;
  engine::Ref<engine::GameObject> balanceContent, bonusContent, moneyContent, Root;
  engine::Ref<engine::Text> balanceTxt, bonusTxt, moneyTxt;
  // The game coins one flight of the close pays; 0 until the coin line is laid out.
  double coin = 0;
  // Flights of `coin` that the close makes: 2 once a double has paid.
  int flights = 1;
  // Native-ad requests of this page, each released once on close.
  int nativeRequests = 0;

  void DoublesClick();
  void CloseView();
  // The debug button's tap; the log view's gesture is not counted here.
  void OpenDebug() {}
  void Layout();

 protected:
  void Awake() override;

 private:
  struct Pending {
    double coins = 0, bonus = 0;
    bool canDouble = false;
    std::string placement;
    std::shared_ptr<QXWithdrawInfo> cash;
    bool credited = false;
  };
  static void Open(Pending pending);
  static bool PageOpen();
  static std::deque<Pending> waiting_;
};

}  // namespace Drelmo::Sorvik::QXSDK
