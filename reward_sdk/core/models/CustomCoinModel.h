#pragma once
#include <functional>

namespace Drelmo::Sorvik::QXSDK {

// The server-side custom game-coin account.
class CustomCoinModel {
 public:
  using Finish = std::function<void(double)>;
  // POST /api/custom_coin: the total (0 on failure); a positive displayRate becomes the mall's display rate.
  static void ReqTotalCoin(Finish finish);
  // POST /api/custom_coin/take: the mall balance becomes data.coin; finish gets addCoin times the display rate.
  static void ReqAddCoin(Finish finish);
};

}  // namespace Drelmo::Sorvik::QXSDK
