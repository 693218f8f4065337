/*
 * Converts 100-ns tick counts to calendar fields, local time and system clock values. AddSeconds
 * and FromSystemClock pass their sums through Clamp, which keeps them between 0 and kMaxTicks.
 * Calendar and DayOfYear split ticks into whole days and a rest, and rely on ticks not being
 * negative. Local time is just a shifted count, with nothing in the value to mark it.
 */
#include "reward_sdk/core/time/SdkDateTime.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace Drelmo::Sorvik::QXSDK {

namespace {

constexpr std::int64_t kDaysTo1970 = 719'162;

// Civil date of a day count from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  // Counts from 0000-03-01 instead, so the leap day ends a year and month lengths follow one
  // formula. Day 0 becomes 719468, giving era 4, doe 135080, yoe 369, doy 306 and mp 10, hence 1
  // January 1970.
  z += 719'468;
  const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
  const std::int64_t doe = z - era * 146'097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

std::int64_t Clamp(long double ticks) {
  // The negated test also sends NaN to 0. Both bounds come before the cast, which is undefined for
  // values int64 cannot hold.
  if (!(ticks > 0)) return 0;
  if (ticks >= static_cast<long double>(SdkDateTime::kMaxTicks)) return SdkDateTime::kMaxTicks;
  return static_cast<std::int64_t>(ticks);
}

}  // namespace

SdkDateTime SdkDateTime::FromSystemClock(std::chrono::system_clock::time_point t) {
  auto hundredNs = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
      t.time_since_epoch());
  return {Clamp(static_cast<long double>(hundredNs.count()) + kEpochTicks)};
}

SdkDateTime SdkDateTime::UtcNow() { return FromSystemClock(std::chrono::system_clock::now()); }
SdkDateTime SdkDateTime::LocalNow() { return UtcNow().UtcToLocal(); }

SdkDateTime SdkDateTime::AddSeconds(double seconds) const {
  if (std::isnan(seconds)) return *this;
  return {Clamp(static_cast<long double>(ticks) + static_cast<long double>(seconds) * kTicksPerSecond)};
}

std::chrono::system_clock::time_point SdkDateTime::ToSystemClock() const {
  using Tp = std::chrono::system_clock::time_point;
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  // Whole ticks converted in integers, so a whole second stays that second.
  const Ticks since = Ticks(ticks - kEpochTicks);
  // Limits are compared in ticks because conversion to a finer clock unit could overflow; the
  // one-tick margin covers rounding toward zero.
  const auto lowest = std::chrono::duration_cast<Ticks>(Tp::duration::min()) + Ticks(1);
  const auto highest = std::chrono::duration_cast<Ticks>(Tp::duration::max()) - Ticks(1);
  if (since <= lowest) return Tp::min();
  if (since >= highest) return Tp::max();
  return Tp(std::chrono::duration_cast<Tp::duration>(since));
}

engine::DateTime SdkDateTime::Calendar() const {
  std::int64_t days = ticks / kTicksPerDay;
  std::int64_t rest = ticks % kTicksPerDay;
  engine::DateTime out;
  CivilFromDays(days - kDaysTo1970, out.year, out.month, out.day);
  out.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
  out.minute = static_cast<int>(rest / (60 * kTicksPerSecond) % 60);
  out.second = static_cast<int>(rest / kTicksPerSecond % 60);
  out.millisecond = static_cast<int>(rest / 10'000 % 1000);
  return out;
}

int SdkDateTime::DayOfYear() const {
  engine::DateTime c = Calendar();
  return static_cast<int>(ticks / kTicksPerDay - kDaysTo1970 - engine::DaysFromCivil(c.year, 1, 1)) + 1;
}

SdkDateTime SdkDateTime::UtcToLocal() const {
  // Floor picks the second containing the moment, also before 1970. Only the zone offset is read
  // from it, so the fraction survives in the result.
  double unix = std::floor(UnixSeconds());
  if (unix < static_cast<double>(std::numeric_limits<std::time_t>::min()) ||
      unix > static_cast<double>(std::numeric_limits<std::time_t>::max()))
    return *this;
  std::time_t t = static_cast<std::time_t>(unix);
  std::tm local{};
  if (!localtime_r(&t, &local)) return *this;
  return AddSeconds(static_cast<double>(local.tm_gmtoff));
}

std::string SdkDateTime::ToString() const { return engine::text::FormatDate(Calendar(), "G"); }

}  // namespace Drelmo::Sorvik::QXSDK
