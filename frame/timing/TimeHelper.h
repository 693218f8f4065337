#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/text/Culture.h"

// The device clock: Unix seconds, expiry and remaining-time checks, countdown texts and the daily date stamp.
// Local-clock readings count from the Unix epoch taken in the device's time zone.
class TimeHelper {
 public:
  // Unix seconds from the device clock (UTC).
  static std::int64_t ClientNowSeconds();
  // Local now minus the epoch in local time, in whole seconds.
  static std::int64_t ClientNow();
  static std::int64_t Now() { return ClientNow(); }
  // A local date-time minus the local epoch, in whole seconds.
  static std::int64_t DateTime2Seconds(const engine::DateTime& dateTime);
  // "yyyy/MM/dd HH:mm:ss".
  static std::string DateTime2SecondsStr(const engine::DateTime& dateTime);
  // Unix seconds as local date-time text "yyyy/MM/dd HH:mm:ss".
  static std::string LongToTime(std::int64_t time);

  static bool Expired(std::int64_t startTime, int validityPeriod);
  // startTime + prescription - now, or 0 when that is 0 or less.
  static float TimeRemainingSeconds(std::int64_t startTime, std::int64_t prescription);
  static std::string TimeRemainingSecondsText(std::int64_t startTime, std::int64_t prescription, bool flag);
  // flag: MM:SS (minutes of the hour); else HH:MM:SS with the whole hours. Parts have at least two digits.
  static std::string TimeText(int time, bool flag);

  // The daily stamp in Data _Year/_Month/_Day: written when absent or older than today's local date.
  static void SignUpdate();
  static void SaveSignTime(bool flag);

  // Today's local date-time.
  static engine::DateTime LocalNow();

  // Tests: the clock (Unix seconds) and the local zone's UTC offset at a Unix time, in seconds.
  // An empty function restores the device's own.
  static void SetClockForTest(std::function<std::int64_t()> unixNow,
                              std::function<std::int64_t(std::int64_t)> utcOffset = {});
};
