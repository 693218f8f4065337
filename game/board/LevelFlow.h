#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/board/Board.h"
#include "game/board/Rng.h"

// Starting a board, the tap counters toward the boxes, the prop stocks and the level-up: the rules as data,
// the saved values passed in and out by the components that keep them.
namespace board {

enum class FillKind { Saved, Layout, Random, FirstLevel };

// One bubble of a new board, in the order the bubbles are started (ids 0, 1, ...). It waits 0.02 s * `wave`
// before it drops.
struct Placement {
  Cell cell;
  std::int8_t colour = 0;
  std::int8_t wave = 1;
  constexpr bool operator==(const Placement&) const = default;
};

struct Fill {
  FillKind kind = FillKind::FirstLevel;
  Board board;
  FixedList<Placement> placements;
  bool savedDiscarded = false;   // the saved text was unreadable: clear it
  bool layoutDiscarded = false;  // the level's layout was unreadable
  std::string error;             // why, for the log
};

// The first case that applies: the saved board (`saved` not ""), the level's layout (`layout` given), random
// colours (`level` not 0), one colour (red) on the first level. An unreadable saved board or layout is skipped
// with its flag and error set, and the next case applies.
Fill ChooseFill(std::string_view saved, std::optional<std::string_view> layout, int level, Rng& rng);

// Position of the layout row for the board at saved level `level`: the `id` of the first row whose `Level` is
// level + 1, -1 when no row matches or that id is no position in `rows`.
template <class Row>
int LvRandom(const std::vector<Row>& rows, int level) {
  for (const Row& r : rows)
    if (r.Level == level + 1) return r.id >= 0 && r.id < static_cast<int>(rows.size()) ? r.id : -1;
  return -1;
}

// The saved counters of counted taps ("PopBoxCount", "BubbleBoxCount", "FloatBoxCount", "PopupBoxCount",
// "EliminateCount").
struct TapCounters {
  int CardCount = 0, BubbleBoxCount = 0, FloatBoxCount = 0, PopupBoxCount = 0, EliminateCount = 0;
};
struct BoxAsks {
  bool bubbleBox = false, floatBox = false, popupBox = false;
  constexpr bool operator==(const BoxAsks&) const = default;
};
// One counted tap: the four box counters rise, each box whose counter passed its threshold (4, 9, 10) is asked
// for, then EliminateCount rises (write it after the asks). A counter only returns to 0 when its box view is
// destroyed.
BoxAsks ClickCount(TapCounters& counters);

// The saved prop stocks and use totals (1 Bomb, 2 Refresh, 3 Brush).
struct PropCounts {
  int BombCount = 3, RefreshCount = 3, BrushCount = 3;
  int UseProp1 = 0, UseProp2 = 0, UseProp3 = 0;
};
// Bomb and Brush spend a unit when used on a bubble; Refresh only counts its use (the HUD spends its stock).
void UseBomb(PropCounts& p);
void UseBrush(PropCounts& p);
void UseRefresh(PropCounts& p);
// The properties of the "skill_click" report, in order: "skill_1_click", "skill_2_click", "skill_3_click".
std::array<std::pair<std::string, std::string>, 3> SkillClickProperties(const PropCounts& p);

// The calls of a level-up, in the order they are made.
enum class LevelUpStep {
  RaiseLevel,              // Data Level + 1
  AddNewcomerWelfareData,  // PlayerInfo::AddNewcomerWelfareData(game_level, 1)
  TrackGamePass,           // SDKReport::TrackGamePass(new level)
  SetGameLevel,            // QXCurrencyMallModel::GameLevel := new level
  ReportGamelevelTimes,    // SDKExtendsAFReport::Report("gamelevel_times")
  Slot,                    // UIMainComponent::Slot()
};
const std::array<LevelUpStep, 6>& LevelUpSequence();

}  // namespace board
