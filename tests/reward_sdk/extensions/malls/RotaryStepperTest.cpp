/*
 * Runs the board's highlight without any page, feeding it time by hand and recording the cells it
 * visits and stops on. A run is started with one target or several and advanced until it is no
 * longer running. The tests cover where runs begin and stop, how their pace changes and which
 * starts are refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "reward_sdk/extensions/malls/RotaryStepper.h"

using Drelmo::Sorvik::QXSDKExtends::RotaryStepper;

namespace {

// Frames of dt until the run ends (or the frame limit); the cells where the highlight stopped.
std::vector<int> RunToEnd(RotaryStepper& s, float dt, int* frames = nullptr, std::vector<int>* visits = nullptr) {
  std::vector<int> stops;
  int n = 0;
  // The frame limit keeps a run that fails to stop from hanging the test.
  for (; n < 100000 && s.running(); ++n) {
    auto f = s.Advance(dt);
    if (f.stepped && visits) visits->push_back(f.halo);
    if (f.selected) stops.push_back(f.halo);
  }
  if (frames) *frames = n;
  return stops;
}

TEST(RotaryStepper, TheFirstStepGoesToCellZeroAndTheRunStopsOnlyOnceWinning) {
  RotaryStepper s(12);
  ASSERT_TRUE(s.Start(0, false));
  auto first = s.Advance(1.0f);
  EXPECT_TRUE(first.stepped);
  EXPECT_EQ(first.halo, 0);
  // On 12 cells the one before cell 0 is 11, so the first step wraps round.
  EXPECT_EQ(first.previous, 11);
  EXPECT_FALSE(first.selected);  // not yet allowed to stop
  std::vector<int> visits;
  EXPECT_EQ(RunToEnd(s, 0.01f, nullptr, &visits), std::vector<int>{0});
  EXPECT_GT(visits.size(), 12u);  // it kept circling
  EXPECT_EQ(visits.back(), 0);
  EXPECT_FALSE(s.running());
}

TEST(RotaryStepper, SpeedsUpInNineteenStepsAndSlowsDownInSixteen) {
  RotaryStepper s(8, 1.0f);
  ASSERT_TRUE(s.Start(5, false));
  int faster = 0, slower = 0;
  float last = s.stepTime(), fastest = last, end = last;
  while (s.running()) {
    s.Advance(0.01f);
    // The margin keeps float rounding from counting as a change of pace.
    if (s.stepTime() < last - 1e-4f) ++faster;
    if (s.stepTime() > last + 1e-4f) ++slower;
    last = s.stepTime();
    fastest = std::min(fastest, last);
    end = last;
  }
  EXPECT_EQ(faster, 19);
  EXPECT_EQ(slower, 16);
  EXPECT_NEAR(fastest, 0.05f, 1e-4f);
  // Sixteen rises from 0.05 to 0.37 make 0.32 in total, 0.02 each on average.
  EXPECT_NEAR(end, 0.37f, 1e-4f);
  EXPECT_EQ(s.halo(), 5);
}

TEST(RotaryStepper, JumpStopsAtTheFirstPassAndARunAskedForMidRunChangesNothing) {
  RotaryStepper s(8);
  ASSERT_TRUE(s.Start(3, true));
  EXPECT_FLOAT_EQ(s.stepTime(), 0.02f);
  s.Advance(0.02f);
  EXPECT_FALSE(s.Start(6, false));
  EXPECT_FALSE(s.StartThree({1, 2}, true));
  EXPECT_EQ(s.halo(), 0);
  std::vector<int> visits;
  EXPECT_EQ(RunToEnd(s, 0.02f, nullptr, &visits), std::vector<int>{3});
  EXPECT_EQ(visits, (std::vector<int>{1, 2, 3}));
  // The run is over by now, so these refusals come from the range: eight cells allow 0 to 7.
  EXPECT_FALSE(s.Start(8, true));  // off the board
  EXPECT_FALSE(s.Start(-1, true));
}

TEST(RotaryStepper, AThreeStopRunStopsOnEachTargetInTurn) {
  RotaryStepper s(8);
  ASSERT_TRUE(s.StartThree({3, 7, 5}, true));
  EXPECT_TRUE(s.threeStop());
  // The run stays alive between stops, and reaching 5 after 7 takes it round past cell 0.
  EXPECT_EQ(RunToEnd(s, 0.02f), (std::vector<int>{3, 7, 5}));
  EXPECT_FALSE(s.threeStop());
}

}  // namespace
