/*
 * Keeps a clock based on server time: SyncTime stores a date with the counter reading at that
 * moment, and NowTime adds the counter's progress since then, so a change to the device's wall
 * clock does not move it. IsFirstDay compares that clock with a date in the key-value store, which
 * Reset leaves alone.
 */
#include "reward_sdk/core/time/TimeMgr.h"

#include <chrono>
#include <ctime>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

std::function<double()>& Source() {
  static std::function<double()> source;
  return source;
}

double SecondsSinceStart() {
  // Fixed by the first call, which therefore returns about 0.
  static const double start = TimeMgr::BootClockSeconds();
  return TimeMgr::BootClockSeconds() - start;
}

}  // namespace

TimeMgr& TimeMgr::Instance() {
  static TimeMgr instance;
  return instance;
}

double TimeMgr::RealtimeSinceStartup() { return Source() ? Source()() : SecondsSinceStart(); }

double TimeMgr::BootClockSeconds() {
  // The boot-time clock keeps counting while the machine sleeps; the steady clock does not.
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) == 0) return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
void TimeMgr::SetRealtimeSource(std::function<double()> source) { Source() = std::move(source); }

void TimeMgr::Reset() {
  isUseNetTime = true;
  m_NetTime = SdkDateTime::MinValue();
  m_LastSyncTime = 0;
}

void TimeMgr::SyncTime(std::int64_t seconds) { SyncTime(TimeUtil::ToDateTime(seconds)); }

void TimeMgr::SyncTime(SdkDateTime date) {
  m_NetTime = date;
  // Has to come from the counter NowTime reads; after SetRealtimeSource an older reading no longer
  // fits, so a new sync is needed.
  m_LastSyncTime = RealtimeSinceStartup();
}

SdkDateTime TimeMgr::NowTime() const {
  if (!isUseNetTime) return SdkDateTime::LocalNow();
  return m_NetTime.AddSeconds(RealtimeSinceStartup() - m_LastSyncTime);
}

// `seconds` is only stored, by the first call with a positive value; later calls compare the
// stored date with NowTime. With 82800 stored and the clock at 90000 the UTC dates differ and the
// result is true; with a local offset of two hours both fall on 2 January and isLocalZone 1 gives
// false.
bool TimeMgr::IsFirstDay(std::int64_t seconds, int isLocalZone) {
  if (seconds <= 0) return false;
  if (!engine::KeyValueStore::HasKey(kInstallDayKey)) {
    engine::KeyValueStore::SetString(kInstallDayKey, std::to_string(seconds));
    return false;
  }
  auto stored = engine::text::ParseInt(engine::KeyValueStore::GetString(kInstallDayKey));
  if (!stored) {
    engine::log::Error("bad install_day_of_seconds: " + engine::KeyValueStore::GetString(kInstallDayKey));
    return false;
  }
  SdkDateTime install = TimeUtil::ToDateTime(*stored);
  SdkDateTime now = NowTime();
  if (isLocalZone == 1) {
    install = install.UtcToLocal();
    now = now.UtcToLocal();
  }
  engine::log::Debug("安装时间：" + install.ToString() + ", 当前时间：" + now.ToString() +
                     ", 是否本地时区：" + std::to_string(isLocalZone));
  // Whole dates: the same day of the year in another year is another day.
  return now.ticks / SdkDateTime::kTicksPerDay != install.ticks / SdkDateTime::kTicksPerDay;
}

}  // namespace Drelmo::Sorvik::QXSDK
