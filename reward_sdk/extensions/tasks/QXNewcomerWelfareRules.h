#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "reward_sdk/core/time/SdkDateTime.h"
#include "reward_sdk/extensions/tasks/QXNewcomerRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The newcomer plan's rules over its task set, shared by the icon, the task page and its rows.
class QXNewcomerWelfareRules {
 public:
  static constexpr int kTabs = 7;

  // leftTime as whole seconds; none (logged) when it is not a decimal 64-bit integer.
  static std::optional<std::int64_t> LeftSeconds(const std::string& leftTime);
  // The plan's end on the server clock: now plus leftTime; none when leftTime is not a whole number.
  static std::optional<QXSDK::SdkDateTime> Deadline(const std::string& leftTime);
  // Whole seconds (rounded up) from the server clock's now to the deadline, never below 0.
  static double SecondsLeft(QXSDK::SdkDateTime deadline);
  // Whole days in the seconds left.
  static int DaysLeft(double secondsLeft);
  // The day of the plan the seconds left fall on (1-based; 0 while more than duration - 1 days are left).
  static int PlanDay(int duration, double secondsLeft);

  // The local counter a task's gameCode names (0 for any other code).
  static int Counter(const QXNewcomerTaskItem& task);
  // The count reaches the target (a target of 0 or below is reached).
  static bool Reached(int count, int levels) { return count >= levels; }
  static bool Claimable(const QXNewcomerTaskItem& task) { return task.taked == 0 && Reached(Counter(task), task.levels); }
  // The amount of the unclaimed, reached tasks of days up to openDay.
  static double ClaimableSum(const QXnewcomerTask& set, int openDay);
  // A day tab (0-based) carries a red dot when its day has come and one of its tasks can be claimed.
  static bool RedPoint(const QXnewcomerTask& set, int tab, int planDay);
  // 0 past or today, 1 the next day, 2 later.
  static int TabState(int tab, int planDay);
  // value / target in 0..1; a target of 0 or below reads as full.
  static float Fill(double value, double target);
  // "(c/levels)" with c capped at levels.
  static std::string CountText(int count, int levels);
  // The login's currency symbol ("" before a login).
  static std::string Symbol();
  // dd:hh:mm:ss.
  static std::string TimeText(std::int64_t seconds);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
