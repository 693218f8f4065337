/*
 * Reads the clock, converts between Unix seconds and local calendar fields, and formats and
 * compares times. Clock readings go through g_now and zone offsets through g_offset when these are
 * set, so a test can replace both. Calendar arithmetic treats local fields as if they were UTC,
 * and EpochOffset then shifts the result to the local epoch. The daily stamp builds on LocalNow
 * and is kept in Data.
 */
#include "frame/timing/TimeHelper.h"

#include <chrono>
#include <ctime>

#include "frame/data/Data.h"

namespace {

std::function<std::int64_t()> g_now;
std::function<std::int64_t(std::int64_t)> g_offset;

std::int64_t UnixNow() {
  if (g_now) return g_now();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t DeviceOffsetAt(std::int64_t unix) {
  std::time_t t = static_cast<std::time_t>(unix);
  std::tm local{};
  localtime_r(&t, &local);
  // Seconds east of UTC, daylight saving included, so it varies with the moment asked about.
  return local.tm_gmtoff;
}

std::int64_t UtcOffsetAt(std::int64_t unix) { return g_offset ? g_offset(unix) : DeviceOffsetAt(unix); }

// The local epoch's offset, fixed at first use for the run.
std::int64_t EpochOffset() {
  // A zone change during the run therefore does not shift values counted from the local epoch; a
  // test offset bypasses the stored one.
  static std::int64_t offset = DeviceOffsetAt(0);
  return g_offset ? g_offset(0) : offset;
}

// Seconds of a wall-clock date-time counted as if it were UTC, and back.
std::int64_t NaiveSeconds(const engine::DateTime& dt) {
  using namespace std::chrono;
  auto days = sys_days{year{dt.year} / month{static_cast<unsigned>(dt.month)} / day{static_cast<unsigned>(dt.day)}};
  return days.time_since_epoch().count() * 86400 + dt.hour * 3600 + dt.minute * 60 + dt.second;
}

engine::DateTime FromNaiveSeconds(std::int64_t s) {
  using namespace std::chrono;
  auto tp = sys_seconds{seconds{s}};
  // Floor, not truncation: -1 must land on the day before the epoch, giving 1969/12/31 23:59:59.
  auto days = floor<std::chrono::days>(tp);
  year_month_day ymd{days};
  hh_mm_ss<seconds> hms{tp - days};
  engine::DateTime dt;
  dt.year = static_cast<int>(ymd.year());
  dt.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  dt.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  dt.hour = static_cast<int>(hms.hours().count());
  dt.minute = static_cast<int>(hms.minutes().count());
  dt.second = static_cast<int>(hms.seconds().count());
  return dt;
}

std::string TwoDigits(std::int64_t v) { return engine::text::Format(v, "D2", engine::Culture::Invariant()); }

}  // namespace

void TimeHelper::SetClockForTest(std::function<std::int64_t()> unixNow,
                                 std::function<std::int64_t(std::int64_t)> utcOffset) {
  g_now = std::move(unixNow);
  g_offset = std::move(utcOffset);
}

std::int64_t TimeHelper::ClientNowSeconds() { return UnixNow(); }

engine::DateTime TimeHelper::LocalNow() {
  // Read once, so that the offset belongs to the same instant as the time.
  std::int64_t now = UnixNow();
  return FromNaiveSeconds(now + UtcOffsetAt(now));
}

// Differs from ClientNowSeconds when the zone's offset is not what it was at the epoch: 3600 then
// and 7200 now puts it 3600 ahead.
std::int64_t TimeHelper::ClientNow() { return NaiveSeconds(LocalNow()) - EpochOffset(); }

std::int64_t TimeHelper::DateTime2Seconds(const engine::DateTime& dateTime) {
  return NaiveSeconds(dateTime) - EpochOffset();
}

std::string TimeHelper::DateTime2SecondsStr(const engine::DateTime& dateTime) {
  return engine::text::FormatDate(dateTime, "yyyy/MM/dd HH:mm:ss", engine::Culture::Invariant());
}

std::string TimeHelper::LongToTime(std::int64_t time) {
  // Undoes DateTime2Seconds: both use the epoch's offset, so a value from there returns to the
  // same date and time.
  return DateTime2SecondsStr(FromNaiveSeconds(EpochOffset() + time));
}

bool TimeHelper::Expired(std::int64_t startTime, int validityPeriod) {
  // The boundary counts as expired: start 100 with a period of 60 expires at 160.
  return ClientNowSeconds() - startTime >= validityPeriod;
}

float TimeHelper::TimeRemainingSeconds(std::int64_t startTime, std::int64_t prescription) {
  std::int64_t left = startTime + prescription - ClientNowSeconds();
  return left <= 0 ? 0.f : static_cast<float>(left);
}

std::string TimeHelper::TimeRemainingSecondsText(std::int64_t startTime, std::int64_t prescription, bool flag) {
  return TimeText(static_cast<int>(TimeRemainingSeconds(startTime, prescription)), flag);
}

std::string TimeHelper::TimeText(int time, bool flag) {
  // Integer division toward zero: a negative time gives parts with a minus sign.
  std::string mmss = TwoDigits(time / 60 % 60) + ":" + TwoDigits(time % 60);
  // 3725 reads 02:05 here, the hour dropped, and 01:02:05 without the flag.
  if (flag) return mmss;
  // Whole hours, not wrapped: 61 hours read 61:00:00.
  return TwoDigits(time / 3600) + ":" + mmss;
}

void TimeHelper::SignUpdate() {
  int year = Data::_Year(), month = Data::_Month(), day = Data::_Day();
  if (year == 0) {
    SaveSignTime(false);
    return;
  }
  engine::DateTime today = LocalNow();
  // Compares year, then month, then day; a stamp dated after today, as when the clock was set
  // back, stays untouched.
  bool older = year < today.year || (year == today.year && month < today.month) ||
               (year == today.year && month == today.month && day < today.day);
  if (older) SaveSignTime(true);
}

void TimeHelper::SaveSignTime(bool /*flag*/) {
  engine::DateTime today = LocalNow();
  Data::Set_Year(today.year);
  Data::Set_Month(today.month);
  Data::Set_Day(today.day);
}
