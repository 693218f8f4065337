/*
 * Checks the bookkeeping around a bubble level: tap counters that trigger box prompts, prop stock
 * and use totals, the fixed order of level-up steps, and the choice of a layout row. The counter
 * and prop tests carry one struct through successive calls, so an expectation depends on the calls
 * before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/board/LevelFlow.h"

using namespace board;

TEST(TapCounters, AskEachBoxPastItsThresholdUntilReset) {
  TapCounters c;
  c.BubbleBoxCount = 3;
  c.FloatBoxCount = 8;
  c.PopupBoxCount = 8;
  EXPECT_EQ(ClickCount(c), (BoxAsks{false, false, false}));
  // The bubble and float boxes ask on reaching 5 and 10, while the popup box at 10 stays silent
  // and asks at 11.
  EXPECT_EQ(ClickCount(c), (BoxAsks{true, true, false}));   // 5, 10, 10
  EXPECT_EQ(ClickCount(c), (BoxAsks{true, true, true}));    // not reset: asked again
  c.BubbleBoxCount = 0;                                     // the bubble box view was destroyed
  EXPECT_EQ(ClickCount(c), (BoxAsks{false, true, true}));
  EXPECT_EQ(c.CardCount, 4);
  EXPECT_EQ(c.EliminateCount, 4);
}

TEST(PropCounts, SpendOnUseAndReportTotals) {
  PropCounts p;
  UseBomb(p);
  EXPECT_EQ(p.BombCount, 2);
  auto props = SkillClickProperties(p);
  EXPECT_EQ(props[0], (std::pair<std::string, std::string>{"skill_1_click", "1"}));
  UseRefresh(p);
  UseBrush(p);
  UseBrush(p);
  // UseRefresh leaves the stock at 3 but still adds to the total reported as skill_2_click.
  EXPECT_EQ(p.RefreshCount, 3);  // the HUD spends Refresh stock
  EXPECT_EQ(p.BrushCount, 1);
  props = SkillClickProperties(p);
  EXPECT_EQ(props[1], (std::pair<std::string, std::string>{"skill_2_click", "1"}));
  EXPECT_EQ(props[2], (std::pair<std::string, std::string>{"skill_3_click", "2"}));
}

TEST(LevelFlow, LevelUpCallsInOrder) {
  const auto& steps = LevelUpSequence();
  EXPECT_EQ(std::vector<LevelUpStep>(steps.begin(), steps.end()),
            (std::vector<LevelUpStep>{LevelUpStep::RaiseLevel, LevelUpStep::AddNewcomerWelfareData,
                                      LevelUpStep::TrackGamePass, LevelUpStep::SetGameLevel,
                                      LevelUpStep::ReportGamelevelTimes, LevelUpStep::Slot}));
}

TEST(LevelFlow, LayoutRowForTheShownLevel) {
  struct Row {
    int id, Level;
  };
  const std::vector<Row> rows = {{0, 1}, {1, 2}, {2, 2}, {7, 4}};
  // The level argument counts from zero, so 0 looks for a row whose Level is 1.
  EXPECT_EQ(LvRandom(rows, 0), 0);
  EXPECT_EQ(LvRandom(rows, 1), 1);   // the first of two rows for level 2
  EXPECT_EQ(LvRandom(rows, 2), -1);  // no row for level 3
  EXPECT_EQ(LvRandom(rows, 3), -1);  // its id names no row
}
