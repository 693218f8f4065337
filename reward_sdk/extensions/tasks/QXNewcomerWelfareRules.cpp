/*
 * Holds the plan's arithmetic: it turns leftTime into a deadline, the deadline into seconds and
 * days, and those into the plan day that decides which tasks and tabs are open. Whether a task can
 * be claimed rests on the local PlayerInfo counters, not on the set's currentLevel.
 */
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/time/TimeMgr.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

std::optional<std::int64_t> QXNewcomerWelfareRules::LeftSeconds(const std::string& leftTime) {
  std::optional<std::int64_t> seconds = engine::text::ParseInt(leftTime);
  if (!seconds) engine::log::Error("newcomer task set: leftTime \"" + leftTime + "\" is not a whole number");
  return seconds;
}

std::optional<core::SdkDateTime> QXNewcomerWelfareRules::Deadline(const std::string& leftTime) {
  std::optional<std::int64_t> seconds = LeftSeconds(leftTime);
  if (!seconds) return std::nullopt;
  // Counted from the moment of the call, so call it when the reply arrives; a later call with the
  // same text would move the end back.
  return core::TimeMgr::Instance().NowTime().AddSeconds(static_cast<double>(*seconds));
}

double QXNewcomerWelfareRules::SecondsLeft(core::SdkDateTime deadline) {
  const core::SdkDateTime now = core::TimeMgr::Instance().NowTime();
  // Whole seconds, rounded up: right after a reply the time left reads as the server's leftTime.
  const std::int64_t ticks = deadline.ticks - now.ticks;
  if (ticks <= 0) return 0;
  // With T ticks per second, T + 1 ticks left gives 2T / T = 2, and exactly T gives (2T - 1) / T =
  // 1.
  return static_cast<double>((ticks + core::SdkDateTime::kTicksPerSecond - 1) / core::SdkDateTime::kTicksPerSecond);
}

int QXNewcomerWelfareRules::DaysLeft(double secondsLeft) { return static_cast<int>(std::floor(secondsLeft / 86400)); }

// For a duration of 7, 604800 seconds left gives 0, 604799 gives 1 and 0 gives 7.
int QXNewcomerWelfareRules::PlanDay(int duration, double secondsLeft) { return duration - DaysLeft(secondsLeft); }

int QXNewcomerWelfareRules::Counter(const QXNewcomerTaskItem& task) {
  return core::PlayerInfo::GetNewcomerWelfareData(task.gameCode);
}

double QXNewcomerWelfareRules::ClaimableSum(const QXnewcomerTask& set, int openDay) {
  double sum = 0;
  for (const QXNewcomerTaskItem& task : set.taskList)
    if (task.day <= openDay && Claimable(task)) sum += task.amount;
  return sum;
}

bool QXNewcomerWelfareRules::RedPoint(const QXnewcomerTask& set, int tab, int planDay) {
  if (tab + 1 > planDay) return false;
  return std::any_of(set.taskList.begin(), set.taskList.end(),
                     [tab](const QXNewcomerTaskItem& task) { return task.day == tab + 1 && Claimable(task); });
}

// With planDay 3, tabs 0 to 2 give 0, tab 3 (day 4) gives 1 and later tabs give 2.
int QXNewcomerWelfareRules::TabState(int tab, int planDay) { return tab > planDay ? 2 : tab == planDay ? 1 : 0; }

float QXNewcomerWelfareRules::Fill(double value, double target) {
  // Returns before the division, which a target of 0 would break.
  if (target <= 0) return 1;
  return static_cast<float>(std::clamp(value / target, 0.0, 1.0));
}

std::string QXNewcomerWelfareRules::CountText(int count, int levels) {
  return "(" + std::to_string(std::min(count, levels)) + "/" + std::to_string(levels) + ")";
}

std::string QXNewcomerWelfareRules::Symbol() {
  return core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.symbol : "";
}

std::string QXNewcomerWelfareRules::TimeText(std::int64_t seconds) {
  const long long s = std::max<std::int64_t>(0, seconds);
  char text[32];
  // 93784 seconds reads "01:02:03:04". Days are not wrapped, and even the largest 64-bit input
  // needs 25 characters with the terminator.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%02lld", s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60);
  return text;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
