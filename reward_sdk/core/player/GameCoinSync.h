#pragma once

namespace Drelmo::Sorvik::QXSDK {

// Keeps the device's game coin (MallCoinAccess) in step with the server's copy, the player's custom-coin account,
// which the currency mall's reports set, its paid claims lower and the custom-coin total answers.
//
// Besides its balance the device stores the server's balance as it last knew it ("QX_SDK_GAME_COIN_SERVER", in
// device coins, default 0): the difference is what the device credited since, which its next report carries to
// the server. A total from the server (the login's, a take's reply) is taken as total + that difference, so what
// the server changed (a claim it paid, coins it added) is taken and no credit the player has seen is lost.
//
// A request that can change the server's balance (a claim, a report, a take) leaves the balance unsettled
// ("QX_SDK_GAME_COIN_UNSETTLED" 1) until its reply is known; a report's value is kept meanwhile
// ("QX_SDK_GAME_COIN_REPORT"). An unsettled balance is settled from the server's total before the currency mall
// reports or claims again.
class GameCoinSync {
 public:
  static bool Unsettled();
  static double ServerCoins();

  // A total from the server (its units: device coins / GameCoinRate), already checked to be an amount.
  static void TakeServerTotal(double total);
  // A request that may change the server's balance is sent.
  static void Unsettle();
  // A report of `deviceCoins` is sent / was taken by the server.
  static void ReportSent(double deviceCoins);
  static void Reported(double deviceCoins);
  // A claim the server paid, `deviceCoins` of the balance: both copies lowered (never below 0), settled.
  static void Paid(double deviceCoins);
};

}  // namespace Drelmo::Sorvik::QXSDK
