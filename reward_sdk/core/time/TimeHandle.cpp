/*
 * Converts between SdkDateTime and milliseconds counted from startTime, which is fixed when the
 * singleton is first used.
 */
#include "reward_sdk/core/time/TimeHandle.h"

namespace Drelmo::Sorvik::QXSDK {

TimeHandle& TimeHandle::Instance() {
  static TimeHandle instance;
  return instance;
}

TimeHandle::TimeHandle() : startTime(SdkDateTime::Epoch().UtcToLocal()) {}

double TimeHandle::GetTimestamp() const { return GetTimeSince1970(SdkDateTime::LocalNow()); }

double TimeHandle::GetTimeSince1970(SdkDateTime date) const {
  return static_cast<double>(date.ticks - startTime.ticks) / 10'000.0;
}

SdkDateTime TimeHandle::GetDateTimeByTimestamp(double milliseconds) const {
  return startTime.AddSeconds(milliseconds / 1000.0);
}

std::string TimeHandle::ParseSecond(int second) {
  int minutes = second / 60, rest = second % 60;
  // Minutes below ten get a leading zero, hence the bound 599 (09:59); minutes are not folded into
  // hours.
  return (second <= 599 ? "0" : "") + std::to_string(minutes) + ":" + (rest <= 9 ? "0" : "") + std::to_string(rest);
}

}  // namespace Drelmo::Sorvik::QXSDK
