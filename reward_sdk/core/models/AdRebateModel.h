#pragma once
#include <functional>
#include <string>

namespace Drelmo::Sorvik::QXSDK {

// What one ad-rebate request paid; all zero when nothing was paid.
struct AdRebateInfo {
  double addCoin = 0;
  double coins = 0;
  double addBonus = 0;
  double bonus = 0;
};

// The reward paid after a rewarded video. finish always receives a record.
class AdRebateModel {
 public:
  using Finish = std::function<void(const AdRebateInfo&)>;
  // GET /api/ad_rebate/finished.
  static void ReqFinished(Finish finish);
  // POST /api/ad_rebate/finished {"data":{"gameCode":gameCode}}.
  static void ReqFinished(const std::string& gameCode, Finish finish);
  static void ReqChristmas(Finish finish) { ReqFinished("christmas", std::move(finish)); }
};

}  // namespace Drelmo::Sorvik::QXSDK
