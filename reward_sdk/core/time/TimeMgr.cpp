#include "reward_sdk/core/time/TimeMgr.h"

#include <chrono>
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

double SteadySeconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

TimeMgr& TimeMgr::Instance() {
  static TimeMgr instance;
  return instance;
}

double TimeMgr::RealtimeSinceStartup() { return Source() ? Source()() : SteadySeconds(); }
void TimeMgr::SetRealtimeSource(std::function<double()> source) { Source() = std::move(source); }

void TimeMgr::Reset() {
  isUseNetTime = true;
  m_NetTime = SdkDateTime::MinValue();
  m_LastSyncTime = 0;
}

void TimeMgr::SyncTime(std::int64_t seconds) { SyncTime(TimeUtil::ToDateTime(seconds)); }

void TimeMgr::SyncTime(SdkDateTime date) {
  m_NetTime = date;
  m_LastSyncTime = RealtimeSinceStartup();
}

SdkDateTime TimeMgr::NowTime() const {
  if (!isUseNetTime) return SdkDateTime::LocalNow();
  return m_NetTime.AddSeconds(RealtimeSinceStartup() - m_LastSyncTime);
}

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
  return now.DayOfYear() != install.DayOfYear();
}

}  // namespace Drelmo::Sorvik::QXSDK
