/*
 * Pins the wheel's arithmetic as plain value checks, with no fixture or server behind them. The
 * geometry runs from slice angle to icon scale, offset range and final turn, and the last table
 * feeds each computed spin limit into the counter text.
 */
#include <gtest/gtest.h>

#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/extensions/malls/QXNewWheelRules.h"

using Drelmo::Sorvik::QXSDK::QXGameSceneConfig;
using Drelmo::Sorvik::QXSDKExtends::QXNewWheelInfo;
using Drelmo::Sorvik::QXSDKExtends::QXNewWheelRules;

// Eight slices of 45 degrees: slice 3 sits at 157.5, the offset stays inside -20..20 and index 3 turns the wheel
// to -1575 + j; 91 slices or more leave no room for an offset.
TEST(QXNewWheelRules, SliceGeometryAndTheTurn) {
  float a = QXNewWheelRules::SegmentAngle(8);
  EXPECT_FLOAT_EQ(a, 45);
  EXPECT_FLOAT_EQ(QXNewWheelRules::SegmentRotation(3, a), 157.5f);
  // The second bound is one past the largest offset. The results match half a slice less 2
  // degrees, cut to a whole number: 22.5 - 2 gives 20, and 30 - 2 gives 28 for six slices.
  EXPECT_EQ(QXNewWheelRules::JitterRange(a), (std::pair<int, int>{-20, 21}));
  // -1575 equals -(4 x 360 + 3 x 45), so the offset is added on top of four full turns.
  EXPECT_FLOAT_EQ(QXNewWheelRules::TargetAngle(a, 3, 0), -1575);
  EXPECT_FLOAT_EQ(QXNewWheelRules::TargetAngle(a, 3, -20), -1595);
  EXPECT_FLOAT_EQ(QXNewWheelRules::IconScale(a), 0.75f);
  EXPECT_FLOAT_EQ(QXNewWheelRules::IconScale(QXNewWheelRules::SegmentAngle(6)), 1);
  struct Case {
    int n;
    std::pair<int, int> range;
  };
  for (Case c : {Case{6, {-28, 29}}, Case{90, {0, 1}}, Case{91, {0, 1}}, Case{360, {0, 1}}})
    EXPECT_EQ(QXNewWheelRules::JitterRange(QXNewWheelRules::SegmentAngle(c.n)), c.range) << c.n << " slices";
}

TEST(QXNewWheelRules, AwardLabels) {
  struct Case {
    double rate;
    const char* text;
  };
  // 0.29 x 100 is slightly below 29 in a double, so cutting instead of rounding would print 28.
  for (Case c : {Case{0, "x%"}, Case{1.5, "x150%"}, Case{0.5, "x50%"}, Case{0.29, "x29%"}, Case{5, "x500%"}})
    EXPECT_EQ(QXNewWheelRules::AwardText(c.rate), c.text) << c.rate;
}

// The last slice with the spin's id wins; none without one.
TEST(QXNewWheelRules, WinningIndexIsTheLastMatch) {
  std::vector<QXNewWheelInfo> slices(4);
  slices[0].id = 7, slices[1].id = 9, slices[2].id = 7, slices[3].id = 3;
  EXPECT_EQ(QXNewWheelRules::WinningIndex(slices, 7), 2);
  EXPECT_EQ(QXNewWheelRules::WinningIndex(slices, 3), 3);
  EXPECT_EQ(QXNewWheelRules::WinningIndex(slices, 5), std::nullopt);
  EXPECT_EQ(QXNewWheelRules::WinningIndex({}, 5), std::nullopt);
}

// The page's allowance and its counter text.
TEST(QXNewWheelRules, SpinsPerPage) {
  struct Case {
    int perRound, perDay, today;
    int limit;
    const char* counter;  // with 0 spins played
  };
  // -1 lifts a cap, and the smaller of the round cap and the day's rest wins: 5 - 4 leaves 1, 10 -
  // 2 leaves 8 and so 3. An overdrawn day (5 - 7) gives 0, and limits of 1 or less have no
  // counter.
  const Case cases[] = {
      {-1, -1, 0, 999, "Free spins:0/999"}, {1, -1, 0, 1, ""},  {3, 5, 4, 1, ""},
      {3, 10, 2, 3, "Free spins:0/3"},      {3, 5, 7, 0, ""},   {-5, -1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    QXGameSceneConfig rules;
    rules.levelMaxPerRound = c.perRound, rules.levelMaxPerDay = c.perDay;
    int limit = QXNewWheelRules::RoundLimit(&rules, c.today);
    EXPECT_EQ(limit, c.limit) << c.perRound << "/" << c.perDay << "/" << c.today;
    EXPECT_EQ(QXNewWheelRules::CounterText("Free spins", 0, limit), c.counter);
  }
  EXPECT_EQ(QXNewWheelRules::RoundLimit(nullptr, 0), 0);
}
