/*
 * Decides what a new board holds and does the arithmetic on tap counters and prop stocks, all on
 * values the caller owns. ChooseFill tries its sources in turn and returns the board together with
 * the placements that describe the same bubbles.
 */
#include "game/board/LevelFlow.h"

#include "game/board/BoardText.h"

namespace board {
namespace {

// Cell (0, 0) gets wave 1 and cell (7, 7) gets 15, a wait of 0.3 s.
std::int8_t Wave(int column, int row) { return static_cast<std::int8_t>(column + row + 1); }

// Every occupied cell of `board` in scan order.
void PlaceScan(Fill& fill) {
  for (int i = 0; i < kCells; ++i) {
    const Cell c = CellOf(i);
    if (fill.board.Occupied(c))
      fill.placements.push_back({c, static_cast<std::int8_t>(fill.board.At(c)), Wave(c.x, c.y)});
  }
}

}  // namespace

Fill ChooseFill(std::string_view saved, std::optional<std::string_view> layout, int level, Rng& rng) {
  Fill fill;
  if (!saved.empty()) {
    std::string error;
    if (auto board = ReadSavedBoard(saved, &error)) {
      fill.kind = FillKind::Saved;
      fill.board = *board;
      PlaceScan(fill);
      return fill;
    }
    // The flag and the error stay set even when a later source fills the board, so the caller
    // still learns of the bad text.
    fill.savedDiscarded = true;
    fill.error = "saved board discarded: " + error;
  }
  if (layout) {
    std::string error;
    if (auto entries = ReadLayout(*layout, &error)) {
      fill.kind = FillKind::Layout;
      // Entry 10 gets wave 1 + 2 + 1 = 4 whichever cell it names.
      for (int k = 0; k < kCells; ++k) {
        const BubbleColor& e = (*entries)[k];
        const Cell c = MakeCell(e.x, e.y);
        fill.board.Set(c, e.color);
        // Timed by the entry's place in the list, which the editor writes column by column.
        fill.placements.push_back({c, static_cast<std::int8_t>(e.color), Wave(k / kSize, k % kSize)});
      }
      return fill;
    }
    fill.layoutDiscarded = true;
    if (!fill.error.empty()) fill.error += "; ";
    fill.error += "level layout discarded: " + error;
  }
  fill.kind = level != 0 ? FillKind::Random : FillKind::FirstLevel;
  fill.board = level != 0 ? Board::Random(rng) : Board::Filled(static_cast<int>(BubbleType::Red));
  PlaceScan(fill);
  return fill;
}

BoxAsks ClickCount(TapCounters& c) {
  ++c.CardCount;
  ++c.BubbleBoxCount;
  ++c.FloatBoxCount;
  ++c.PopupBoxCount;
  // Compared after the increments: counting from 0, the boxes are first asked for on the 5th, 10th
  // and 11th tap. Nothing here resets a counter, so later taps ask again.
  const BoxAsks asks{c.BubbleBoxCount > 4, c.FloatBoxCount > 9, c.PopupBoxCount > 10};
  ++c.EliminateCount;
  return asks;
}

void UseBomb(PropCounts& p) {
  // The stock is not tested here; the caller checks that a unit is left.
  --p.BombCount;
  ++p.UseProp1;
}
void UseBrush(PropCounts& p) {
  --p.BrushCount;
  ++p.UseProp3;
}
void UseRefresh(PropCounts& p) { ++p.UseProp2; }

std::array<std::pair<std::string, std::string>, 3> SkillClickProperties(const PropCounts& p) {
  return {{{"skill_1_click", std::to_string(p.UseProp1)},
           {"skill_2_click", std::to_string(p.UseProp2)},
           {"skill_3_click", std::to_string(p.UseProp3)}}};
}

const std::array<LevelUpStep, 6>& LevelUpSequence() {
  static constexpr std::array<LevelUpStep, 6> kSteps = {
      LevelUpStep::RaiseLevel,   LevelUpStep::AddNewcomerWelfareData, LevelUpStep::TrackGamePass,
      LevelUpStep::SetGameLevel, LevelUpStep::ReportGamelevelTimes,   LevelUpStep::Slot};
  return kSteps;
}

}  // namespace board
