#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <set>
#include <stdexcept>

#include "tests/reward_sdk/core/LocalZone.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/time/TimeHandle.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/core/time/TimerManager.h"

namespace sdk = Drelmo::Sorvik::QXSDK;
using sdk::SdkDateTime;
using sdk::TimeMgr;
using sdk::TimerManager;

namespace {

// A manual real-time counter and an in-memory store.
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::KeyValueStore::OpenInMemory();
    TimeMgr::SetRealtimeSource([this] { return realtime; });
    TimeMgr::Instance().Reset();
    TimerManager::Instance().Reset();
  }
  void TearDown() override {
    TimeMgr::SetRealtimeSource(nullptr);
    TimeMgr::Instance().Reset();
    TimerManager::Instance().Reset();
  }
  static std::string Text(SdkDateTime d) { return engine::text::FormatDate(d.Calendar(), "yyyy-MM-dd HH:mm:ss"); }

  double realtime = 100;
  engine::Engine engine;
};


}  // namespace

TEST_F(ClockTest, ServerClockBeforeAndAfterSync) {
  TimeMgr& clock = TimeMgr::Instance();
  // Before any sync: the minimum date plus the time since start.
  EXPECT_EQ(Text(clock.NowTime()), "0001-01-01 00:01:40");
  clock.SyncTime(1700000000);
  EXPECT_EQ(Text(clock.NowTime()), "2023-11-14 22:13:20");
  realtime += 10;
  EXPECT_EQ(Text(clock.NowTime()), "2023-11-14 22:13:30");
  EXPECT_EQ(sdk::TimeUtil::ToTimeStamp(clock.NowTime()), 1700000010000);
  // The game clock does not move it.
  engine.clock().SetTimeScale(0);
  engine.StepFrames(45);
  EXPECT_EQ(Text(clock.NowTime()), "2023-11-14 22:13:30");
  // Across midnight: 23:59:50 plus 15 s is the next day.
  clock.SyncTime(1700006390);  // 2023-11-14 23:59:50 UTC
  EXPECT_EQ(clock.NowTime().DayOfYear(), 318);
  realtime += 15;
  EXPECT_EQ(Text(clock.NowTime()), "2023-11-15 00:00:05");
  EXPECT_EQ(clock.NowTime().DayOfYear(), 319);
  // The year-end wraps the day of the year.
  clock.SyncTime(1704067199);  // 2023-12-31 23:59:59
  EXPECT_EQ(clock.NowTime().DayOfYear(), 365);
  realtime += 1;
  EXPECT_EQ(clock.NowTime().DayOfYear(), 1);
}

TEST_F(ClockTest, InstallDayOnServerAndLocalDays) {
  TimeMgr& clock = TimeMgr::Instance();
  clock.SyncTime(1700000000);
  EXPECT_FALSE(clock.IsFirstDay(0, 0));
  EXPECT_FALSE(engine::KeyValueStore::HasKey(TimeMgr::kInstallDayKey));
  EXPECT_FALSE(clock.IsFirstDay(1700000000, 0));  // stored
  EXPECT_EQ(engine::KeyValueStore::GetString(TimeMgr::kInstallDayKey), "1700000000");
  EXPECT_FALSE(clock.IsFirstDay(1700000000, 0));  // same server day
  realtime += 7000;                               // 2023-11-15 00:10 UTC
  EXPECT_TRUE(clock.IsFirstDay(1700000000, 0));
  {
    LocalZone zone("XST-7");  // UTC+7: install at 05:13 on the 15th, now 07:10 on the 15th
    EXPECT_FALSE(clock.IsFirstDay(1700000000, 1));
    realtime += 17 * 3600;  // 00:10 local on the 16th
    EXPECT_TRUE(clock.IsFirstDay(1700000000, 1));
  }
  // Whole dates count: the same day of the year a year later is not the install day.
  clock.SyncTime(1700000000 + 365 * 86400);
  EXPECT_EQ(clock.NowTime().DayOfYear(), sdk::TimeUtil::ToDateTime(1700000000).DayOfYear());
  EXPECT_TRUE(clock.IsFirstDay(1, 0));
}

TEST_F(ClockTest, GameClockTimersFireOnTimeAndEndAfterTheirCount) {
  TimerManager& timers = TimerManager::Instance();
  std::vector<double> fired;
  int id = timers.CallActionDelta([&] { fired.push_back(engine::Time::time()); }, 2, 3, 0);
  ASSERT_GT(id, 0);
  for (int i = 0; i < 45 * 8; ++i) {
    engine.StepFrames(1);
    timers.DoUpdate();
  }
  ASSERT_EQ(fired.size(), 3u);
  // Each next due time counts from the tick that fired, so the firings drift by up to a frame each.
  double previous = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(fired[i], previous + 2 - 1e-6);
    EXPECT_LT(fired[i], previous + 2 + 1.0 / 45 + 1e-3);
    previous = fired[i];
  }
  EXPECT_FALSE(timers.ContainTimer(id));

  int forever = 0;
  int f = timers.CallActionDelta([&] { ++forever; }, 2, 0, 0);
  for (int i = 0; i < 45 * 9; ++i) {
    engine.StepFrames(1);
    timers.DoUpdate();
  }
  EXPECT_EQ(forever, 4);
  EXPECT_TRUE(timers.ContainTimer(f));
  timers.DeleteTimer(f);
  EXPECT_FALSE(timers.ContainTimer(f));
}

TEST_F(ClockTest, BadArgumentsThrowingCallbacksPausesAndCancel) {
  TimerManager& timers = TimerManager::Instance();
  std::vector<std::string> errors;
  int hook = engine::log::AddHook([&](engine::log::Level level, const std::string& text, const std::string&) {
    if (level == engine::log::Level::Error) errors.push_back(text);
  });
  EXPECT_EQ(timers.CallActionDelta([] {}, -1, 1, 0), 0);
  EXPECT_EQ(timers.CallActionDelay([] {}, 1, 1, -1), 0);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "error add timer args:-1,1,-1");
  EXPECT_EQ(errors[1], "error add timer args:11-1");
  timers.DeleteTimer(0);

  int throws = 0;
  int t = timers.CallActionDelta([&] { ++throws, throw std::runtime_error("boom"); }, 1, 2, 0);
  int paused = 0;
  int p = timers.CallActionDelta([&] { ++paused; }, 1, 1, 0);
  timers.PauseTimer(p);
  int fixed = timers.CallActionDelta([] {}, 100, 1, 0);
  timers.SetFixTimerStatus(fixed, true);
  for (int i = 0; i < 45 * 3; ++i) {
    engine.StepFrames(1);
    timers.DoUpdate();
  }
  EXPECT_EQ(throws, 2);
  EXPECT_FALSE(timers.ContainTimer(t));
  EXPECT_NE(std::find(errors.begin(), errors.end(), "boom\n(no stack trace)"), errors.end());
  EXPECT_EQ(paused, 0);
  timers.RecoverTimer(p);
  engine.StepFrames(1);
  timers.DoUpdate();
  EXPECT_EQ(paused, 1);  // overdue: fires at the first tick after recovery

  int loose = timers.CallActionDelta([] {}, 100, 1, 0);
  timers.CancelAllTime();
  EXPECT_TRUE(timers.ContainTimer(fixed));
  EXPECT_FALSE(timers.ContainTimer(loose));
  timers.PauseTimer(9999);
  EXPECT_EQ(errors.back(), "pause timer no id:9999");
  engine::log::RemoveHook(hook);
}

TEST_F(ClockTest, ParseSecond) {
  EXPECT_EQ(sdk::TimeHandle::ParseSecond(59), "00:59");
  EXPECT_EQ(sdk::TimeHandle::ParseSecond(65), "01:05");
  EXPECT_EQ(sdk::TimeHandle::ParseSecond(600), "10:00");
  EXPECT_EQ(sdk::TimeHandle::ParseSecond(3600), "60:00");
}

// Day numbers read through the SDK's clock service are exact at every midnight of ten years.
TEST_F(ClockTest, DayNumbersAreExactAtEveryMidnight) {
  using namespace std::chrono;
  sdk::SDKServices::ResetDefaults();
  TimeMgr::SetRealtimeSource([this] { return realtime; });
  TimeMgr& clock = TimeMgr::Instance();
  const sys_days first = sys_days{year{2020} / January / 1};
  for (int d = 0; d < 3653; ++d) {
    const sys_days day = first + days{d};
    const year_month_day ymd{day};
    const int expected = static_cast<int>((day - sys_days{ymd.year() / January / 1}).count()) + 1;
    const std::int64_t seconds = duration_cast<std::chrono::seconds>(day.time_since_epoch()).count();
    clock.SyncTime(seconds);
    sdk::SdkDateTime now = sdk::SDKServices::nowTime();
    ASSERT_EQ(sdk::SDKServices::DayOfYear(now), expected) << seconds;
    ASSERT_EQ(sdk::SDKServices::Year(now), static_cast<int>(ymd.year())) << seconds;
    ASSERT_EQ(floor<std::chrono::seconds>(now.ToSystemClock()), sys_seconds{std::chrono::seconds{seconds}}) << seconds;
  }
  // Before the first sync every reader sees the one calendar: year 1 plus the time since start.
  clock.Reset();
  EXPECT_EQ(sdk::SDKServices::Year(sdk::SDKServices::nowTime()), 1);
  EXPECT_EQ(Text(sdk::SDKServices::nowTime()), "0001-01-01 00:01:40");
  EXPECT_EQ(sdk::SDKServices::nowTime().DayOfYear(), 1);
  sdk::SDKServices::ResetDefaults();
}

// A laptop sleeps six hours after the login: the game clock stands still, the server clock does not.
TEST_F(ClockTest, ServerClockKeepsCountingThroughASuspend) {
  TimeMgr& clock = TimeMgr::Instance();
  clock.SyncTime(1700000000);  // 2023-11-14 22:13:20 UTC
  EXPECT_FALSE(clock.IsFirstDay(1700000000, 0));
  engine.StepFrames(45);
  realtime += 1;
  realtime += 6 * 3600;  // suspended: no frames run
  EXPECT_EQ(Text(clock.NowTime()), "2023-11-15 04:13:21");
  EXPECT_TRUE(clock.IsFirstDay(1700000000, 0));

  // The counter the server clock reads by default is the boot-time clock, which counts suspended time.
  TimeMgr::SetRealtimeSource(nullptr);
  timespec before{}, after{};
  clock_gettime(CLOCK_BOOTTIME, &before);
  double boot = TimeMgr::BootClockSeconds();
  clock_gettime(CLOCK_BOOTTIME, &after);
  EXPECT_GE(boot, before.tv_sec + before.tv_nsec / 1e9 - 1e-6);
  EXPECT_LE(boot, after.tv_sec + after.tv_nsec / 1e9 + 1e-6);
  double a = TimeMgr::RealtimeSinceStartup();
  double b = TimeMgr::RealtimeSinceStartup();
  EXPECT_GE(a, 0);
  EXPECT_GE(b, a);
}

// Init restarts the id count while timers live: a new timer never takes a live one's id.
TEST_F(ClockTest, TimerIdsStayUniqueAfterInit) {
  TimerManager& timers = TimerManager::Instance();
  std::vector<std::string> fired;
  int a = timers.CallActionDelta([&] { fired.push_back("a"); }, 1, 1, 0);
  int b = timers.CallActionDelay([&] { fired.push_back("b"); }, 1, 1, 0);
  ASSERT_TRUE(timers.Init());
  int c = timers.CallActionDelta([&] { fired.push_back("c"); }, 1, 1, 0);
  int d = timers.CallActionDelay([&] { fired.push_back("d"); }, 1, 1, 0);
  std::set<int> ids{a, b, c, d};
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids.count(0), 0u);
  for (int i = 0; i < 50; ++i) {
    engine.StepFrames(1);
    timers.DoUpdate();
    timers.DoFixUpdate();
  }
  std::sort(fired.begin(), fired.end());
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c", "d"}));
}
