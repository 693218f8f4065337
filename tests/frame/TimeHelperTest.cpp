/*
 * Checks duration texts, expiry arithmetic, local clock conversion and the daily stamp under a
 * fixed clock, then a timer driven only by the steps passed to it. The fixture replaces the clock
 * and the zone offset, and a test moves time by changing the fixture's own counter. An in-memory
 * key-value store is open around each fixture test.
 */
#include <gtest/gtest.h>

#include "frame/data/Data.h"
#include "frame/timing/GameTimer.h"
#include "frame/timing/TimeHelper.h"
#include "frame/utils/StringUtils.h"
#include "platform/store/KeyValueStore.h"

namespace {

class TimeHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::KeyValueStore::OpenInMemory();
    // 2024-03-09 22:30:00 UTC, in a zone at UTC+2 (so 2024-03-10 00:30 local).
    TimeHelper::SetClockForTest([this] { return now; }, [](std::int64_t) { return 7200; });
  }
  // The installed clock captures this fixture, so it must be replaced before the fixture is
  // destroyed.
  void TearDown() override {
    TimeHelper::SetClockForTest({}, {});
    engine::KeyValueStore::Close();
  }
  std::int64_t now = 1710023400;
};

}  // namespace

TEST_F(TimeHelperTest, CountdownTexts) {
  struct Case {
    int time;
    bool flag;
    const char* want;
  };
  // With the flag set the hours are dropped, not folded into minutes: 3725 s is 1 h 2 min 5 s and
  // reads 02:05. Negative input keeps its sign in both parts, as -61 splits into -1 and -1.
  const Case cases[] = {
      {0, true, "00:00"},       {59, true, "00:59"},       {3600, true, "00:00"},
      {3725, true, "02:05"},    {3600, false, "01:00:00"}, {3725, false, "01:02:05"},
      {61 * 3600, false, "61:00:00"},  // whole hours, not wrapped at 60
      {100 * 3600 + 1, false, "100:00:01"}, {-61, true, "-01:-01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeHelper::TimeText(c.time, c.flag), c.want) << c.time << " " << c.flag;
    EXPECT_EQ(StringUtils::TimeText(c.time, c.flag), c.want);
  }
}

TEST_F(TimeHelperTest, ExpiryAndRemainingTime) {
  // The limit is inclusive: exactly 10 s elapsed counts as expired, 9 s does not.
  EXPECT_TRUE(TimeHelper::Expired(now - 10, 10));
  EXPECT_FALSE(TimeHelper::Expired(now - 9, 10));
  EXPECT_EQ(TimeHelper::TimeRemainingSeconds(now - 101, 100), 0.f);
  EXPECT_EQ(TimeHelper::TimeRemainingSecondsText(now - 101, 100, true), "00:00");
  EXPECT_EQ(TimeHelper::TimeRemainingSecondsText(now - 10, 100, true), "01:30");
}

TEST_F(TimeHelperTest, LocalClock) {
  EXPECT_EQ(TimeHelper::ClientNowSeconds(), now);
  EXPECT_EQ(TimeHelper::ClientNow(), now);  // same offset as at the epoch
  EXPECT_EQ(TimeHelper::LongToTime(now), "2024/03/10 00:30:00");
  engine::DateTime dt{2024, 3, 10, 0, 30, 0};
  EXPECT_EQ(TimeHelper::DateTime2Seconds(dt), now);
  EXPECT_EQ(TimeHelper::DateTime2SecondsStr(dt), "2024/03/10 00:30:00");
}

TEST_F(TimeHelperTest, DailyStampIsWrittenWhenMissingOrOlder) {
  TimeHelper::SignUpdate();  // fresh install
  EXPECT_EQ(Data::_Year(), 2024);
  EXPECT_EQ(Data::_Month(), 3);
  EXPECT_EQ(Data::_Day(), 10);
  Data::Set_Day(11);  // a later stamp (clock set back): nothing
  TimeHelper::SignUpdate();
  EXPECT_EQ(Data::_Day(), 11);
  Data::Set_Day(10);
  now += 86400;  // next day
  TimeHelper::SignUpdate();
  EXPECT_EQ(Data::_Day(), 11);
  // Month 12 and day 31 are both larger than today's 3 and 11, so the year has to decide first.
  Data::Set_Year(2023);
  Data::Set_Month(12);
  Data::Set_Day(31);
  TimeHelper::SignUpdate();
  EXPECT_EQ(Data::_Year(), 2024);
}

TEST(GameTimerTest, FiresOnceWhenPastTheEnd) {
  GameTimer timer(5);
  int fired = 0;
  int id = timer.AddTickEvent([&] { ++fired; });
  timer.UpdateTimer(1);  // not started: ignored
  EXPECT_EQ(timer.currentTime(), 0);
  timer.StartTimer();
  timer.UpdateTimer(5.0f);
  EXPECT_EQ(fired, 0);  // 5 is not past 5
  EXPECT_EQ(timer.CountDown(), "00:00");
  timer.UpdateTimer(0.01f);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.isTicking());
  timer.UpdateTimer(1);
  EXPECT_EQ(fired, 1);
  timer.ReStartTimer();
  timer.ResetEndTimer(200);
  // 75.9 s elapsed reads 01:15, while the 124.1 s left reads 02:05, the fraction counting as a
  // whole second.
  timer.UpdateTimer(75.9f);
  EXPECT_EQ(timer.CountDown(), "02:05");
  EXPECT_EQ(timer.TimerToStrng(), "01:15");
  timer.RemoveTickEvent(id);
  // This passes the end at 200 again, but the removed callback must stay silent.
  timer.UpdateTimer(200);
  EXPECT_EQ(fired, 1);
}
