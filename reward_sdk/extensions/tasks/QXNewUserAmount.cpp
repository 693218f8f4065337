#include "reward_sdk/extensions/tasks/QXNewUserAmount.h"

#include <cstdio>

namespace Drelmo::Sorvik::QXSDKExtends {

std::string QXNewUserEcpmItem::EcpmText(double e) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", e);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

bool QXNewUserEcpmItem::HidesEnvelope(const std::vector<QXNewUserEcpmItem>& bands, float ecpm) {
  const double e = ecpm;
  if (e <= 0) return false;
  for (const QXNewUserEcpmItem& band : bands)
    if (band.canTake == 0 && band.Contains(e)) return true;
  return false;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
