/*
 * Checks the player state kept between starts: day counting, prop guide states, reward amounts,
 * the animated count-up and saving on focus loss. Start creates a further object with a fresh
 * component while the key-value store stays open, so a second call acts as the next launch on the
 * same data. Time of day comes from the settable clock, whereas the count-ups run on engine time
 * through Advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/data/Data.h"
#include "frame/delay/DelayComponent.h"
#include "frame/timing/TimeHelper.h"
#include "game/bubbles/BubbleComponent.h"
#include "game/player/GamePlayerComponent.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/KeyValueStore.h"

namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kJan10 = 1767225600 + 9 * kDay;  // 2026-01-10 00:00 UTC

// The player state on its own object, with a settable UTC clock and zone offset 0.
class GamePlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::KeyValueStore::OpenInMemory();
    SetNow(kJan10 + 12 * 3600);
    BubbleComponent::random() = board::Rng(7);
  }
  void TearDown() override {
    // The test clock reads a member of this fixture, so it is removed before the fixture goes
    // away.
    TimeHelper::SetClockForTest({});
    engine::KeyValueStore::Close();
  }
  void SetNow(std::int64_t unix) {
    now = unix;
    TimeHelper::SetClockForTest([this] { return now; }, [](std::int64_t) { return std::int64_t{0}; });
  }
  // A start of the game: a new object with the component.
  GamePlayerComponent* Start() {
    // Earlier objects are not destroyed; the number gives each start a name of its own.
    auto* o = engine::GameObject::Create("Player" + std::to_string(++starts));
    o->AddComponent<DelayComponent>();
    return o->AddComponent<GamePlayerComponent>();
  }

  engine::Engine eng;
  std::int64_t now = 0;
  int starts = 0;
};

TEST_F(GamePlayer, FreshInstallCountsTheDayOnceAndDropsTheSavedBoard) {
  Data::SetStarts("[garbage]");
  Start();
  EXPECT_EQ(Data::Old(), 1);
  EXPECT_EQ(Data::Starts(), "");
  EXPECT_EQ(Data::GameDay(), 1);
  EXPECT_EQ(Data::WeMedia(), 1);
  EXPECT_EQ(engine::KeyValueStore::GetString(GamePlayerComponent::kLastDayKey), std::to_string(now));
  Data::SetStarts("kept");
  // An hour later on the same date: the day is not counted again, and the saved board stays
  // because the old mark is now set.
  SetNow(now + 3600);
  Start();
  EXPECT_EQ(Data::GameDay(), 1);
  EXPECT_EQ(Data::Starts(), "kept");
}

TEST_F(GamePlayer, DayCheckCountsANewDateButNotAClockSetBackAMonth) {
  SetNow(kJan10 - 60);  // 23:59 on the 9th
  Start();
  EXPECT_EQ(Data::GameDay(), 1);
  SetNow(kJan10 + 60);  // 00:01 on the 10th: a minute later, a new day
  Start();
  EXPECT_EQ(Data::GameDay(), 2);
  // This is 21 December. A check of the day of the month alone would take 21 after 10 for a new
  // day and count it.
  SetNow(kJan10 - 20 * kDay);  // back in December
  Start();
  EXPECT_EQ(Data::GameDay(), 2);
}

TEST_F(GamePlayer, CountUpClimbsInTenStepsThenCompletesOnce) {
  GamePlayerComponent* p = Start();
  std::vector<double> values;
  int done = 0;
  // The second argument is the amount added and the third the total, so the count starts from 150
  // - 50 = 100. Ten steps of 5 give 105 up to 150.
  p->DynamicDigital(0.3f, 50, 150, [&](double v) { values.push_back(v); }, [&] { ++done; });
  eng.Advance(0.5);
  ASSERT_EQ(values.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(values[i], 105 + 5 * i, 1e-9);
  EXPECT_EQ(done, 1);
}

TEST_F(GamePlayer, SecondCountUpTakesOverFromTheShownValueAndEndsOnItsTotal) {
  GamePlayerComponent* p = Start();
  std::vector<double> values;
  int firstDone = 0, secondDone = 0;
  p->DynamicDigital(0.3f, 50, 150, [&](double v) { values.push_back(v); }, [&] { ++firstDone; });
  eng.Advance(0.1);  // three steps shown: 115
  ASSERT_FALSE(values.empty());
  const double shown = values.back();
  p->DynamicDigital(0.3f, 20, 170, [&](double v) { values.push_back(v); }, [&] { ++secondDone; });
  eng.Advance(0.6);
  // Leftover steps of the first count-up would show here as a drop, since they aim at 150 while
  // the second climbs to 170.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]) << "step " << i;
  for (double v : values) EXPECT_LE(v, 170);
  EXPECT_GT(values[values.size() - 10], shown) << "the second count-up starts from the value shown";
  EXPECT_EQ(values.back(), 170);
  // A count-up that is replaced never reports completion; only its successor does.
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
}

TEST_F(GamePlayer, PropGuideStatesAreSavedAsFourNumbers) {
  Data::SetPropGuide("1,2,0,0");
  GamePlayerComponent* p = Start();
  p->SetPropGuideState(2, 1);
  EXPECT_EQ(Data::PropGuide(), "1,2,1,0");
  EXPECT_EQ(p->GetPropGuideState(1), 2);
  Data::SetPropGuide("1");  // short text: the missing states read 0
  EXPECT_EQ(p->GetPropGuideState(3), 0);
  p->SetPropGuideState(3, 2);
  EXPECT_EQ(Data::PropGuide(), "1,0,0,2");
  // States are numbered 0 to 3, and an index past the end reads 0.
  EXPECT_EQ(p->GetPropGuideState(4), 0);
}

TEST_F(GamePlayer, RewardAmountIsWithinTheTableBoundsWithTwoDecimals) {
  GamePlayerComponent* p = Start();
  for (int i = 0; i < 200; ++i) {
    const double m = p->GetMoney();
    EXPECT_GE(m, 0.1);
    EXPECT_LE(m, 0.3);
    // Compared with a tolerance because most two-decimal amounts have no exact binary form.
    EXPECT_NEAR(m * 100, std::round(m * 100), 1e-6);
    EXPECT_EQ(p->money, m);
  }
}

TEST_F(GamePlayer, FocusLossSavesTheBoardOnlyOnceTheHudIsOpen) {
  GamePlayerComponent* p = Start();
  p->gameObject()->AddComponent<BubbleComponent>();
  eng.StepFrames(1);
  Data::SetStarts("kept");
  eng.SetFocus(false);
  EXPECT_EQ(Data::Starts(), "kept");
  // Focus has to come back first, so that the next loss is a change again.
  eng.SetFocus(true);
  p->InitOver();
  eng.SetFocus(false);
  EXPECT_EQ(Data::Starts(), "") << "the board without bubbles";
}

}  // namespace
