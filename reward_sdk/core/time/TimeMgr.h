#pragma once
#include <cstdint>
#include <functional>

#include "reward_sdk/core/time/SdkDateTime.h"

namespace Drelmo::Sorvik::QXSDK {

// The server clock: the last server time received, advanced by a monotonic real-time counter.
class TimeMgr {
 public:
  static TimeMgr& Instance();

  bool isUseNetTime = true;

  void SyncTime(std::int64_t seconds);
  void SyncTime(SdkDateTime date);
  // The server time now; the minimum date plus the time since start before the first sync.
  SdkDateTime NowTime() const;
  // True when the server date differs from the first date this was given (whole dates, not days of the year).
  bool IsFirstDay(std::int64_t seconds, int isLocalZone);

  // The real-time counter: seconds since start, monotonic, not affected by the game clock, and counting the
  // time the machine was suspended (so the server clock does not fall behind after a sleep).
  static double RealtimeSinceStartup();
  // The raw suspend-counting clock the counter reads, in seconds.
  static double BootClockSeconds();
  // Replaces the counter (tests drive it from the engine's manual clock); null restores the steady clock.
  static void SetRealtimeSource(std::function<double()> source);
  // Forgets the sync (tests).
  void Reset();

  static constexpr const char* kInstallDayKey = "install_day_of_seconds";

 private:
  SdkDateTime m_NetTime;
  double m_LastSyncTime = 0;
};

// Unix time and dates.
class TimeUtil {
 public:
  static SdkDateTime ToDateTime(std::int64_t seconds) { return SdkDateTime::FromUnixSeconds(static_cast<double>(seconds)); }
  static std::int64_t ToTimeStamp(SdkDateTime date) { return date.UnixMilliseconds(); }
};

}  // namespace Drelmo::Sorvik::QXSDK
