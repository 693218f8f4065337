#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/board/TapRules.h"
#include "tests/game/board/BoardPicture.h"

using namespace board;

namespace {

// Every cell popped across outcomes; a cell popped twice without a fall or slide into it is a double pop.
std::vector<Cell> Cells(const FixedList<Pop>& pops) {
  std::vector<Cell> out;
  for (const Pop& p : pops) out.push_back(p.cell);
  return out;
}

// Colour c everywhere except a checker of 1/2 so that groups stay small.
Board Striped() {
  Board b;
  for (int i = 0; i < kCells; ++i) b.Set(CellOf(i), (CellOf(i).x + CellOf(i).y) % 2 ? 1 : 2);
  return b;
}

}  // namespace

TEST(TapRules, RefusesEveryTapAndRefreshDuringASettle) {
  TapRules rules(Pic({"3", "00112"}));
  Rng rng(1);
  ASSERT_EQ(rules.Tap(MakeCell(0, 0), DownType::Elimination).result, TapResult::Popped);
  const Board settled = rules.board();
  EXPECT_FALSE(rules.CanTap());
  for (DownType mode : {DownType::Elimination, DownType::Bomb, DownType::Brush})
    EXPECT_EQ(rules.Tap(MakeCell(0, 0), mode).result, TapResult::Refused);
  EXPECT_FALSE(rules.Refresh(rng, false));
  EXPECT_EQ(rules.board(), settled);
  EXPECT_EQ(rules.PendingFuses(), 0);
  rules.SettleDone();
  EXPECT_TRUE(rules.CanTap());
  EXPECT_EQ(rules.Tap(MakeCell(0, 0), DownType::Elimination).result, TapResult::Lone);
  EXPECT_EQ(rules.Tap(MakeCell(7, 7), DownType::Elimination).result, TapResult::Refused);  // empty cell
  EXPECT_FALSE(Counted(TapResult::Lone));
  EXPECT_TRUE(Counted(TapResult::BombArmed));
}

TEST(TapRules, BombBlastsTheBlockAroundItsBubble) {
  const struct {
    const char* name;
    Board board;
    Cell target;
    int popped, praise;
  } cases[] = {
      {"corner", Board::Filled(0), MakeCell(0, 0), 4, 3},
      {"middle", Board::Filled(0), MakeCell(3, 3), 9, 8},
      {"edge", Board::Filled(0), MakeCell(7, 4), 6, 5},
      {"neighbours gone", Pic({"...", ".1.", "..."}), MakeCell(1, 1), 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TapRules rules(c.board);
    EXPECT_EQ(rules.Tap(c.target, DownType::Bomb).result, TapResult::BombArmed);
    EXPECT_TRUE(rules.CanTap());  // the fuse does not stop taps
    EXPECT_EQ(rules.board(), c.board);
    const PopOutcome blast = rules.Blast();
    EXPECT_EQ(blast.pops.size(), c.popped);
    EXPECT_EQ(blast.praise, c.praise);
    EXPECT_EQ(rules.board().Count(), c.board.Count() - c.popped);
    EXPECT_FALSE(rules.CanTap());
    rules.SettleDone();
  }
  // The middle blast: columns 2..4 lose rows 2..4 and the rows above fall three.
  TapRules rules(Board::Filled(0));
  rules.Tap(MakeCell(3, 3), DownType::Bomb);
  const PopOutcome blast = rules.Blast();
  EXPECT_EQ(PraiseTip(blast.praise), 1);
  EXPECT_EQ(blast.settle.falls.size(), 9);
  EXPECT_EQ(blast.settle.falls[0], (Move{MakeCell(2, 5), MakeCell(2, 2)}));
  EXPECT_TRUE(blast.settle.slides.empty());
}

TEST(TapRules, FuseFollowsItsBubbleThroughAGroupTap) {
  // Bomb on (0,2); the group below it pops and the bomb's bubble falls to (0,0) before the blast.
  TapRules rules(Pic({"23..",
                      "13..",
                      "1255"}));
  rules.Tap(MakeCell(0, 2), DownType::Bomb);
  const TapOutcome group = rules.Tap(MakeCell(0, 0), DownType::Elimination);
  ASSERT_EQ(group.result, TapResult::Popped);
  EXPECT_EQ(Cells(group.pop.pops), (std::vector<Cell>{MakeCell(0, 0), MakeCell(0, 1)}));
  const PopOutcome blast = rules.Blast();  // may come during the group's settle
  EXPECT_EQ(Cells(blast.pops), (std::vector<Cell>{MakeCell(0, 0), MakeCell(1, 0), MakeCell(1, 1)}));
  EXPECT_EQ(blast.praise, 2);
  EXPECT_EQ(rules.board(), Pic({"355"}));
  // Two settles were started; taps wait for both.
  rules.SettleDone();
  EXPECT_FALSE(rules.CanTap());
  rules.SettleDone();
  EXPECT_TRUE(rules.CanTap());
}

TEST(TapRules, FuseWhoseBubblePoppedEarlierPopsNothing) {
  // The bomb's bubble belongs to the group tapped during the fuse: it pops once, with the group.
  TapRules rules(Pic({"22.",
                      "113"}));
  rules.Tap(MakeCell(0, 0), DownType::Bomb);
  const TapOutcome group = rules.Tap(MakeCell(1, 0), DownType::Elimination);
  EXPECT_EQ(Cells(group.pop.pops), (std::vector<Cell>{MakeCell(1, 0), MakeCell(0, 0)}));
  rules.SettleDone();
  const Board before = rules.board();
  const PopOutcome blast = rules.Blast();
  EXPECT_TRUE(blast.pops.empty());
  EXPECT_TRUE(blast.settle.falls.empty());
  EXPECT_EQ(rules.board(), before);
  EXPECT_TRUE(rules.CanTap());  // no settle was started
  EXPECT_EQ(rules.PendingFuses(), 0);
}

TEST(TapRules, GroupTapDuringAFusePopsOnlyItsGroup) {
  // The bomb's bubble (colour 2) sits inside the group's rings but is not part of the group.
  TapRules rules(Pic({"111",
                      "121",
                      "111",
                      "333"}));
  rules.Tap(MakeCell(1, 2), DownType::Bomb);
  const TapOutcome group = rules.Tap(MakeCell(0, 1), DownType::Elimination);
  EXPECT_EQ(group.pop.pops.size(), 8);
  for (const Pop& p : group.pop.pops) EXPECT_NE(p.cell, MakeCell(1, 2));
  EXPECT_EQ(group.pop.maxRing, 2);
  // The bubble fell to (1,1), on top of the 3s: the blast takes it and the row below.
  const PopOutcome blast = rules.Blast();
  EXPECT_EQ(Cells(blast.pops), (std::vector<Cell>{MakeCell(0, 0), MakeCell(1, 0), MakeCell(1, 1), MakeCell(2, 0)}));
}

TEST(TapRules, BlastAfterTheBoardEndedDoesNothing) {
  // The group clears the board while the fuse burns: no second settle, no second end of the board.
  TapRules rules(Board::Filled(1));
  rules.Tap(MakeCell(4, 4), DownType::Bomb);
  const TapOutcome clear = rules.Tap(MakeCell(0, 0), DownType::Elimination);
  ASSERT_TRUE(clear.pop.settle.over);
  EXPECT_TRUE(rules.Over());
  const PopOutcome blast = rules.Blast();
  EXPECT_TRUE(blast.pops.empty());
  EXPECT_FALSE(blast.settle.over);
  EXPECT_FALSE(rules.CanTap());
  // The next board forgets everything of the old one.
  rules.Tap(MakeCell(0, 0), DownType::Bomb);
  rules.Start(Board::Filled(2));
  EXPECT_TRUE(rules.CanTap());
  EXPECT_TRUE(rules.Blast().pops.empty());
  EXPECT_EQ(rules.board(), Board::Filled(2));
}

TEST(TapRules, BrushPopsItsColourAfterTheLastLink) {
  Board board = Striped();
  int twelve = 0;
  for (int i = 0; i < kCells && twelve < 12; ++i)
    if (CellOf(i).x >= 4) board.Set(CellOf(i), 0), ++twelve;  // 12 bubbles of colour 0 in columns 4, 5
  TapRules rules(board);
  const TapOutcome tap = rules.Tap(MakeCell(5, 1), DownType::Brush);
  ASSERT_EQ(tap.result, TapResult::BrushStarted);
  EXPECT_EQ(tap.colour, 0);
  ASSERT_EQ(tap.links.size(), 12);
  EXPECT_EQ(tap.links[0], MakeCell(4, 0));
  EXPECT_FALSE(rules.CanTap());
  for (int i = 0; i < 11; ++i) EXPECT_FALSE(rules.LinkLanded().has_value());
  EXPECT_EQ(rules.board(), board);
  const auto last = rules.LinkLanded();
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->pops.size(), 12);
  EXPECT_EQ(last->praise, 11);
  EXPECT_EQ(PraiseTip(last->praise), 2);
  EXPECT_FALSE(rules.LinkLanded().has_value());  // a stray landing changes nothing
  EXPECT_FALSE(rules.CanTap());                  // taps come back when the settle ends
  rules.SettleDone();
  EXPECT_TRUE(rules.CanTap());
  for (int i = 0; i < kCells; ++i) EXPECT_NE(rules.board().At(CellOf(i)), 0);

  // The only bubble of its colour pops when its own link lands.
  TapRules single(Pic({"3", "11"}));
  EXPECT_EQ(single.Tap(MakeCell(0, 1), DownType::Brush).links.size(), 1);
  const auto own = single.LinkLanded();
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(own->pops.size(), 1);
  EXPECT_EQ(own->praise, 0);
}

TEST(TapRules, BlastDuringABrushIsNotPoppedTwice) {
  TapRules rules(Pic({"0000", "1212"}));
  rules.Tap(MakeCell(0, 1), DownType::Bomb);
  const TapOutcome brush = rules.Tap(MakeCell(3, 1), DownType::Brush);
  ASSERT_EQ(brush.links.size(), 4);
  const PopOutcome blast = rules.Blast();  // takes (0,0), (0,1), (1,0), (1,1)
  EXPECT_EQ(blast.pops.size(), 4);
  rules.SettleDone();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(rules.LinkLanded().has_value());
  const auto last = rules.LinkLanded();
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->pops.size(), 2);  // the two 0s the blast left, now at columns 0 and 1
  EXPECT_EQ(Cells(last->pops), (std::vector<Cell>{MakeCell(0, 1), MakeCell(1, 1)}));
}

TEST(TapRules, RefreshRecoloursWithTwoColoursFirst) {
  Board board = Board::Filled(3);
  board.Clear(MakeCell(7, 7));
  TapRules rules(board);
  Rng rng(5);
  ASSERT_TRUE(rules.Refresh(rng, true));
  std::set<int> first, later;
  for (int i = 0; i < kCells; ++i) first.insert(rules.board().At(CellOf(i)));
  EXPECT_EQ(first, (std::set<int>{kEmpty, 0, 1}));
  ASSERT_TRUE(rules.Refresh(rng, false));
  for (int i = 0; i < kCells; ++i) later.insert(rules.board().At(CellOf(i)));
  EXPECT_EQ(later, (std::set<int>{kEmpty, 0, 1, 2, 3}));
  EXPECT_TRUE(rules.CanTap());  // no settle
  rules.Tap(MakeCell(0, 0), DownType::Brush);
  const Board brushing = rules.board();
  EXPECT_FALSE(rules.Refresh(rng, false));  // would change what the brush pops
  EXPECT_EQ(rules.board(), brushing);
}
