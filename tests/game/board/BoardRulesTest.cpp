/*
 * Pins the board rules without a scene: which bubbles a tap pops and in what order, how the rest
 * fall and close up, and when a board is over. Boards are written as text pictures, handed to
 * TapRules and tapped, and the outcome is compared with the expected lists and the resulting
 * board. Separate cases cover the end test, the praise bands, the choice of a cell and the seeded
 * random source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/board/Board.h"
#include "game/board/TapRules.h"
#include "tests/game/board/BoardPicture.h"

using namespace board;

namespace {

// Copying into a vector makes the comparison cover length and order as well as content.
std::vector<Pop> Pops(const FixedList<Pop>& l) { return {l.begin(), l.end()}; }
std::vector<Move> Moves(const FixedList<Move>& l) { return {l.begin(), l.end()}; }

struct TapCase {
  const char* name;
  Board before;
  Cell tap;
  TapResult result;
  Board after;
  std::vector<Pop> pops;
  std::vector<Move> falls;
  std::vector<Move> slides;
  bool over;
};

// Brace initialisation refuses to narrow an int implicitly, hence the cast for ring.
Pop P(int x, int y, int ring) { return {MakeCell(x, y), static_cast<std::int8_t>(ring)}; }
Move M(int fx, int fy, int tx, int ty) { return {MakeCell(fx, fy), MakeCell(tx, ty)}; }

}  // namespace

// Pops are listed ring by ring and, within a ring, column by column with rows upward. In "fall and
// close together" the tap at (0,1) takes (1,0) and (1,1) as ring 1, the 3 at (0,2) drops one row,
// and the emptied column 1 is filled by the three bubbles of column 2. The two 2s among them still
// touch, so the board is not over.
TEST(BoardRules, TapOnSmallBoards) {
  const TapCase cases[] = {
      {"lone bubble", Pic({"01"}), MakeCell(0, 0), TapResult::Lone, Pic({"01"}), {}, {}, {}, false},
      {"diagonal neighbours are no group", Pic({"10", "01"}), MakeCell(0, 0), TapResult::Lone,
       Pic({"10", "01"}), {}, {}, {}, false},
      {"pair pops outward and columns close", Pic({"00122"}), MakeCell(0, 0), TapResult::Popped, Pic({"122"}),
       {P(0, 0, 0), P(1, 0, 1)}, {}, {M(2, 0, 0, 0), M(3, 0, 1, 0), M(4, 0, 2, 0)}, false},
      {"survivors fall into the holes",
       Pic({"2...",
            "10..",
            "1133"}),
       MakeCell(1, 0), TapResult::Popped, Pic({"2033"}), {P(1, 0, 0), P(0, 0, 1), P(0, 1, 1)},
       {M(0, 2, 0, 0), M(1, 1, 1, 0)}, {}, false},
      {"an emptied middle column closes",
       Pic({"2...",
            "201.",
            "3011"}),
       MakeCell(1, 1), TapResult::Popped,
       Pic({"2..",
            "21.",
            "311"}),
       {P(1, 1, 0), P(1, 0, 1)}, {}, {M(2, 0, 1, 0), M(2, 1, 1, 1), M(3, 0, 2, 0)}, false},
      {"fall and close together",
       Pic({"3.2",
            "002",
            "104"}),
       MakeCell(0, 1), TapResult::Popped,
       Pic({".2",
            "32",
            "14"}),
       {P(0, 1, 0), P(1, 0, 1), P(1, 1, 1)}, {M(0, 2, 0, 1)}, {M(2, 0, 1, 0), M(2, 1, 1, 1), M(2, 2, 1, 2)},
       false},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    TapRules rules(c.before);
    const TapOutcome out = rules.Tap(c.tap, DownType::Elimination);
    EXPECT_EQ(out.result, c.result);
    EXPECT_EQ(rules.board(), c.after);
    EXPECT_EQ(Pops(out.pop.pops), c.pops);
    EXPECT_EQ(Moves(out.pop.settle.falls), c.falls);
    EXPECT_EQ(Moves(out.pop.settle.slides), c.slides);
    EXPECT_EQ(out.pop.settle.over, c.over);
  }
}

// A ring is the larger of the column and row distances to the tapped cell, not the number of steps
// through the group. In the L, (3,2) is four steps from (0,1) but lies in ring 3.
TEST(BoardRules, RingsByChebyshevDistance) {
  // Plus of 5 around the centre: every arm in ring 1.
  TapRules plus(Pic({".1.", "111", ".1.", "2"}));
  TapOutcome out = plus.Tap(MakeCell(1, 2), DownType::Elimination);
  EXPECT_EQ(out.pop.maxRing, 1);
  EXPECT_EQ(out.pop.praise, 5);
  EXPECT_EQ(PraiseTip(out.pop.praise), 0);
  // An L whose far end is 3 columns and 1 row away: rings 1, 2, 3.
  TapRules ell(Pic({"...1", "1111", "2323"}));
  out = ell.Tap(MakeCell(0, 1), DownType::Elimination);
  EXPECT_EQ(Pops(out.pop.pops), (std::vector<Pop>{P(0, 1, 0), P(1, 1, 1), P(2, 1, 2), P(3, 1, 3), P(3, 2, 3)}));
  EXPECT_EQ(out.pop.maxRing, 3);
}

TEST(BoardRules, AllRedBoardClearsInOneTap) {
  TapRules rules(Board::Filled(1));
  const TapOutcome out = rules.Tap(MakeCell(1, 2), DownType::Elimination);
  ASSERT_EQ(out.result, TapResult::Popped);
  EXPECT_EQ(out.pop.pops.size(), 64);
  EXPECT_EQ(out.pop.pops[0], P(1, 2, 0));
  // From (1,2) the farthest column is 7, six away, and the farthest row is 7, only five away.
  EXPECT_EQ(out.pop.maxRing, 6);
  for (int i = 1; i < 64; ++i) EXPECT_LE(out.pop.pops[i - 1].ring, out.pop.pops[i].ring);
  EXPECT_EQ(PraiseTip(out.pop.praise), 2);
  EXPECT_TRUE(out.pop.settle.over);
  EXPECT_TRUE(out.pop.settle.leftovers.empty());
  EXPECT_EQ(rules.board().Count(), 0);
}

TEST(BoardRules, BoardOverTakesTheLeftoversInScanOrder) {
  TapRules rules(Pic({"12.",
                      "003"}));
  // The two 0s pop, 1 and 2 fall to row 0 beside the 3, and no neighbours match. The settle step
  // then reports these three as leftovers and empties the board, so the cells below are their
  // positions after the fall.
  const TapOutcome out = rules.Tap(MakeCell(0, 0), DownType::Elimination);
  ASSERT_TRUE(out.pop.settle.over);
  EXPECT_EQ(std::vector<Cell>(out.pop.settle.leftovers.begin(), out.pop.settle.leftovers.end()),
            (std::vector<Cell>{MakeCell(0, 0), MakeCell(1, 0), MakeCell(2, 0)}));
  EXPECT_EQ(rules.board(), Board());
  EXPECT_TRUE(rules.Over());
}

TEST(BoardRules, EndTest) {
  Board checker;
  // Direct neighbours differ by one in x + y, so they never share a colour.
  for (int i = 0; i < kCells; ++i) checker.Set(CellOf(i), (CellOf(i).x + CellOf(i).y) % 2);
  Board cornerPair = checker;
  // The corner changes from 0 to 1 and now matches both (7,6) and (6,7). The scan goes column by
  // column, so FirstPair meets (6,7) first.
  cornerPair.Set(MakeCell(7, 7), checker.At(7, 6));
  const struct {
    const char* name;
    Board board;
    bool over;
  } cases[] = {
      {"empty board", Board(), true},
      {"single bubble", Pic({"3"}), true},
      {"diagonals only", Pic({"10", "01"}), true},
      {"two-colour checkerboard", checker, true},
      {"one pair in the far corner", cornerPair, false},
      {"vertical pair", Pic({"2", "2"}), false},
      {"horizontal pair apart from others", Pic({"1", "022"}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.board.IsOver(), c.over);
  }
  EXPECT_EQ(cornerPair.FirstPair(), MakeCell(6, 7));
}

TEST(BoardRules, PraiseTips) {
  // The counts come in pairs that mark the ends of a band: 4 to 6 gives tip 0, 7 to 9 tip 1, 10
  // and up tip 2. Below 4 the result is -1.
  const int counts[] = {0, 3, 4, 6, 7, 9, 10, 64};
  const int tips[] = {-1, -1, 0, 0, 1, 1, 2, 2};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(PraiseTip(counts[i]), tips[i]) << counts[i];
}

TEST(BoardRules, PickCellNeverLoops) {
  Rng rng(7);
  // A cell index is column times 8 plus row, so 10 means column 1, row 2. An occupied cell is
  // returned as asked, without a random choice.
  EXPECT_EQ(PickCell(Board::Filled(0), 10, rng), MakeCell(1, 2));
  EXPECT_EQ(PickCell(Board(), -1, rng), std::nullopt);
  EXPECT_EQ(PickCell(Board(), 10, rng), std::nullopt);
  Board one;
  one.Set(MakeCell(5, 5), 2);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(PickCell(one, -1, rng), MakeCell(5, 5));
    EXPECT_EQ(PickCell(one, 0, rng), MakeCell(5, 5));
  }
  // Empty cells fall back to the occupied ones, each of them reachable.
  Board two = one;
  two.Set(MakeCell(0, 0), 1);
  int seen00 = 0;
  for (int i = 0; i < 200; ++i) seen00 += PickCell(two, 63, rng) == MakeCell(0, 0);
  // Index 63 is the empty cell (7,7), so each call picks between two bubbles. An even choice gives
  // about 100 of 200, and the wide limits only rule out a strong bias.
  EXPECT_GT(seen00, 50);
  EXPECT_LT(seen00, 150);
}

TEST(BoardRules, RandomSourceIsSeededAndInRange) {
  Rng a(42), b(42);
  bool hitLow = false, hitHigh = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = a.Int(-2, 3);
    EXPECT_EQ(v, b.Int(-2, 3));
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
    hitLow |= v == -2;
    // The upper bound of Int is excluded, so 2 is the highest value of the range -2 to 3.
    hitHigh |= v == 2;
    const float f = a.Float(0.5f, 1.5f);
    // The result is not needed, but b must make the same draws as a, or the next Int comparison
    // would be out of step.
    b.Float(0.5f, 1.5f);
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 1.5f);
  }
  EXPECT_TRUE(hitLow && hitHigh);
  // An empty range returns its lower bound.
  EXPECT_EQ(a.Int(4, 4), 4);
}
