#pragma once
#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

#include "platform/text/Culture.h"

namespace Drelmo::Sorvik::QXSDK {

// A calendar date-time in 100-ns ticks from 0001-01-01 00:00:00, with no time zone of its own.
struct SdkDateTime {
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  static constexpr std::int64_t kEpochTicks = 621'355'968'000'000'000;   // 1970-01-01
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;   // 9999-12-31 23:59:59.9999999

  std::int64_t ticks = 0;

  static SdkDateTime MinValue() { return {}; }
  static SdkDateTime Epoch() { return {kEpochTicks}; }
  static SdkDateTime FromUnixSeconds(double seconds) { return Epoch().AddSeconds(seconds); }
  static SdkDateTime FromSystemClock(std::chrono::system_clock::time_point t);
  static SdkDateTime UtcNow();
  static SdkDateTime LocalNow();

  // Clamped to the calendar's range.
  SdkDateTime AddSeconds(double seconds) const;
  double UnixSeconds() const { return static_cast<double>(ticks - kEpochTicks) / kTicksPerSecond; }
  // Whole milliseconds from 1970, cut toward zero.
  std::int64_t UnixMilliseconds() const { return (ticks - kEpochTicks) / 10'000; }
  // The same moment on the system clock, clamped to what it can hold.
  std::chrono::system_clock::time_point ToSystemClock() const;

  engine::DateTime Calendar() const;
  int DayOfYear() const;  // 1..366
  // Taken as UTC and moved to the device's local time at that moment.
  SdkDateTime UtcToLocal() const;
  // "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;

  auto operator<=>(const SdkDateTime&) const = default;
};

}  // namespace Drelmo::Sorvik::QXSDK
