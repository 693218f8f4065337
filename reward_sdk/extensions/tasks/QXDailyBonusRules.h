#pragma once

#include "platform/text/Culture.h"
#include <cstdint>
#include <string>
#include <vector>

#include "reward_sdk/extensions/tasks/QXDailyBonusRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The daily bonus's decisions over its configuration, free of the screen.
struct QXDailyBonusRules {
  // Today's bonus can be cashed out: not taken and at least the minimum.
  static bool CanWithdraw(const QXDailyBonusConfigModel& c);
  // Nothing is left to claim: the envelope is not offered and the bonus is taken or empty (the icon counts).
  static bool NothingToClaim(const QXDailyBonusConfigModel& c);
  // The rank as a percentage with at most one decimal, truncated, in the culture of the page's amounts:
  // 0.9876 -> "98.7" ("98,7" in Russian), 0.5 -> "50".
  static std::string RankPercent(double myRank, const engine::Culture& culture = engine::Culture::Current());
  // "al**er" for "alexander", counted in characters (grapheme clusters), never bytes; a name shorter than two
  // characters as it is with "**".
  static std::string MaskName(const std::string& name);
  // The top three leaderboard lines ("ID" + masked name + ":" + symbol + total), by rank; empty past the rows.
  static std::vector<std::string> TopThree(std::vector<QXDailBonusRankModel> rows, const std::string& symbol);
  // Seconds from `now` (Unix seconds) to the next midnight, of the zone `offsetSeconds` east of UTC.
  static std::int64_t SecondsToMidnight(std::int64_t now, std::int64_t offsetSeconds);
  // year x 1000 + day of the year (1..366) of `now` in that zone: the key of one day.
  static int DayKey(std::int64_t now, std::int64_t offsetSeconds);
  // A count of seconds as "hh:mm:ss" (hours past 99 keep their digits).
  static std::string Clock(double seconds);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
