/*
 * Works out what the daily bonus page shows and allows: whether claims are open, how leaderboard
 * lines read, and where a moment falls in the local day. No state is kept between calls. TopThree
 * builds its lines with MaskName, and the page uses CanWithdraw both to choose its layout and to
 * guard the cash-out.
 */
#include "reward_sdk/extensions/tasks/QXDailyBonusRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include <ctime>

#include "platform/text/Graphemes.h"
#include "reward_sdk/core/records/DoubleExtensions.h"

namespace Drelmo::Sorvik::QXSDKExtends {

bool QXDailyBonusRules::CanWithdraw(const QXDailyBonusConfigModel& c) {
  return c.isTakeBonus == 0 && c.dailyBonusAmount >= c.minWithdrawAmount;
}

bool QXDailyBonusRules::NothingToClaim(const QXDailyBonusConfigModel& c) {
  return c.isTakeEnvelope != 0 && (c.isTakeBonus != 0 || c.dailyBonusAmount <= 0);
}

std::string QXDailyBonusRules::RankPercent(double myRank, const engine::Culture& culture) {
  // Truncating before the division keeps 0.9999 at 99.9, where rounding would show 100.
  const double tenths = std::trunc(myRank * 1000) / 10;
  return engine::text::Format(tenths, "0.#", culture);
}

std::string QXDailyBonusRules::MaskName(const std::string& name) {
  const std::vector<std::string> chars = engine::text::Graphemes(name);
  if (chars.size() < 2) return name + "**";
  // Short names overlap: "abc" becomes "ab**bc".
  return chars[0] + chars[1] + "**" + chars[chars.size() - 2] + chars.back();
}

std::vector<std::string> QXDailyBonusRules::TopThree(std::vector<QXDailBonusRankModel> rows, const std::string& symbol) {
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
  // The size is fixed at three so callers can index 0 to 2 with fewer rows.
  std::vector<std::string> out(3);
  for (size_t k = 0; k < 3 && k < rows.size(); ++k)
    out[k] = "ID" + MaskName(rows[k].name) + ":" + symbol +
             QXSDK::DoubleExtensions::ToCurrencyString(rows[k].dailyBonusTotalAmount, true);
  return out;
}

std::int64_t QXDailyBonusRules::SecondsToMidnight(std::int64_t now, std::int64_t offsetSeconds) {
  std::int64_t local = now + offsetSeconds;
  // The remainder of a negative time is negative: local -1 becomes 86399, leaving 1 second.
  // Exactly at midnight the result is 86400.
  std::int64_t into = ((local % 86400) + 86400) % 86400;
  return 86400 - into;
}

int QXDailyBonusRules::DayKey(std::int64_t now, std::int64_t offsetSeconds) {
  std::time_t t = static_cast<std::time_t>(now + offsetSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // Both tm fields are offset: 1 February 2024 has tm_yday 31 and gives 2024032.
  return (tm.tm_year + 1900) * 1000 + tm.tm_yday + 1;
}

std::string QXDailyBonusRules::Clock(double seconds) {
  long long s = std::max(0LL, static_cast<long long>(seconds));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
