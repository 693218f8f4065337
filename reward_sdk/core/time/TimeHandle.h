#pragma once
#include <string>

#include "reward_sdk/core/time/SdkDateTime.h"

namespace Drelmo::Sorvik::QXSDK {

// Local-clock helpers: milliseconds from the epoch taken in the device's local time.
class TimeHandle {
 public:
  static TimeHandle& Instance();

  SdkDateTime startTime;  // the epoch moved from UTC to local time

  double GetTimestamp() const;
  double GetTimeSince1970(SdkDateTime date) const;
  SdkDateTime GetDateTimeByTimestamp(double milliseconds) const;
  // "mm:ss" of a second count (65 -> "01:05", 3600 -> "60:00").
  static std::string ParseSecond(int second);

 private:
  TimeHandle();
};

}  // namespace Drelmo::Sorvik::QXSDK
