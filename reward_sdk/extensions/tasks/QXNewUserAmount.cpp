/*
 * Tells whether an eCPM lies in a band barred from the envelope; the scan stops at the first such
 * band.
 */
#include "reward_sdk/extensions/tasks/QXNewUserAmount.h"

namespace Drelmo::Sorvik::QXSDKExtends {

bool QXNewUserEcpmItem::HidesEnvelope(const std::vector<QXNewUserEcpmItem>& bands, float ecpm) {
  const double e = ecpm;
  if (e <= 0) return false;
  for (const QXNewUserEcpmItem& band : bands)
    if (band.canTake == 0 && band.Contains(e)) return true;
  return false;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
