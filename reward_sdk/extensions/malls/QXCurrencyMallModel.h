#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "platform/ui/UiEvent.h"
#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/malls/QXWithdrawPage.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The currency mall: the points mall over the device's own game-coin balance. The page record (commonData) is
// fetched with the balance and the game level, then the page opens (behind the custom_withdraw switch).
//
// The balance and its rates are kept as invariant decimal text in the key-value store ("QX_SDK_GAME_COIN" "0",
// "QX_SDK_GAME_COIN_RATE" "1", "QX_SDK_GAME_COIN_SHOW_RATE" "1"), and the game level is forwarded to the SDK's
// saved level. A stored text that is not a number reads as the default (logged).
class QXCurrencyMallModel : public ViewModel<QXCurrencyMallModel> {
 public:
  QXCurrencyMallModel();

  // Novice items of the current page that can still be claimed (refilled by the page).
  std::vector<WithdrawItems> newUserWithdrawItems;

  void Show(ViewListener listener) override;
  // Sets the game level, then opens with no listener.
  void Show(int level);
  // Sends the balance (GameCoin / GameCoinRate) and the level; the page record gets the local balance.
  void ReqStar(Action success, Action fail) override;
  // The sign-in request; success only on a code-0 reply, other outcomes are logged.
  void Sign(std::function<void(int, bool)> success);

  const QXWithdrawPage* Page() const { return CommonData<QXWithdrawPage>(); }
  QXWithdrawPage* Page() { return std::any_cast<QXWithdrawPage>(&commonData); }

  // The balance after a claim of `itemAmount` cash at `exchange` cash per game coin: lowered by
  // itemAmount / exchange x rate, never below 0; unchanged when exchange is 0 or below.
  static double CoinsAfterClaim(double gameCoin, double itemAmount, double exchange, double rate);
  // Lowers the stored balance by a claim of that item (listeners hear the new balance).
  static void PayClaim(double itemAmount, double exchange);

  // Told the displayed balance (GameCoin x GameCoinShowRate) after every store of GameCoin.
  static engine::UiEvent<double> scoreSyncListener;

  static double GameCoin();
  static void SetGameCoin(double value);
  // The coins per game coin; a stored rate of 0 or below reads as 1 (logged), since balances divide by it.
  static double GameCoinRate();
  static void SetGameCoinRate(double value);
  static double GameCoinShowRate();
  // Sets the display rate (the test panel's explicit choice).
  static void SetGameCoinShowRate(double value);
  // The display rate has two writers whose order depends on the network: the server's `displayRate` (custom-coin
  // reply) and the HUD's 10000 at its creation. The server's value holds once received; the HUD's applies only
  // until then. So the same balance shows the same text whichever comes first.
  static void SetServerShowRate(double value);
  static void SetDefaultShowRate(double value);

  static int GameLevel();
  static void SetGameLevel(int level);
  static void SetGameInfo(int level) { SetGameLevel(level); }

  // The bare body of the currency mall's page request: {"gameCoin":300.0,"gameLevel":7} (a whole gameCoin keeps
  // its ".0").
  static std::string CustomWithdrawBody(double gameCoin, int gameLevel);
  // POST /api/custom_withdraw with that body; finish gets the page, or none for a failed request or reply.
  static void ReqCustomWithdrawInfo(double gameCoin, int gameLevel,
                                    std::function<void(std::optional<QXWithdrawPage>)> finish);
  // The page over the device's balance: amount = gameCoin x exchange, coin = gameCoin.
  static void ApplyLocalBalance(QXWithdrawPage& page, double gameCoin);

  // Routes the SDK core's balance and rate access through these properties, so that its stores notify too.
  static void InstallCoinAccess();

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
