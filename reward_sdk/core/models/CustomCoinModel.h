#pragma once
#include <functional>

namespace Drelmo::Sorvik::QXSDK {

// The server-side custom game-coin account: the server's copy of the device's game coin (GameCoinSync). A coin or
// amount in a reply that is not a finite number from 0 to 1e9 fails the request (logged).
class CustomCoinModel {
 public:
  using Finish = std::function<void(double)>;
  // POST /api/custom_coin: the total (0 on failure), reconciled with the device's balance (GameCoinSync); a
  // positive displayRate becomes the mall's display rate.
  static void ReqTotalCoin(Finish finish);
  // The same request; done(true) once the device's balance is settled with the server's total.
  static void SettleGameCoin(std::function<void(bool)> done);
  // POST /api/custom_coin/take: data.coin is reconciled with the device's balance (a reply without it leaves the
  // balance unsettled); finish gets addCoin times the display rate.
  static void ReqAddCoin(Finish finish);
};

}  // namespace Drelmo::Sorvik::QXSDK
