#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One eCPM band of the new-user envelope: [minECPM, maxECPM); a negative maxECPM has no upper bound.
struct QXNewUserEcpmItem {
  double minECPM = 0;
  double maxECPM = 0;
  std::int32_t canTake = 0;  // 0: players in the band do not get the envelope
  std::int32_t id = 0;

  bool Contains(double ecpm) const { return minECPM <= ecpm && (ecpm < maxECPM || maxECPM < 0); }
  // The envelope is hidden when some band containing ecpm has canTake 0 (every containing band is looked at).
  // No ad yet (ecpm <= 0) or no bands: it stays.
  static bool HidesEnvelope(const std::vector<QXNewUserEcpmItem>& bands, float ecpm);
};
PELLORY_JSON_RECORD(QXNewUserEcpmItem, minECPM, maxECPM, canTake, id)

// The new-user envelope as the server grants it. After a coin conversion cash holds the coins added.
struct QXNewUserAmount {
  double cash = 0;
  std::string currency;
  std::string withdrawType;
  std::string withdrawTypeIcon;
  std::int32_t video = 0;       // 1: a rewarded video follows the cash-out
  std::int32_t rewardType = 0;  // 1: cash-out envelope; anything else is converted to coins
  std::optional<std::vector<QXNewUserEcpmItem>> ecpmItems;
};
PELLORY_JSON_RECORD(QXNewUserAmount, cash, currency, withdrawType, withdrawTypeIcon, video, rewardType, ecpmItems)

}  // namespace Drelmo::Sorvik::QXSDKExtends
