#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/board/Board.h"

// The two text forms of a board: the saved board (the value of "Starts") and the level layout.
namespace board {

// One occupied cell of a saved board, written in this member order.
struct SavedBubble {
  int posX = 0, posY = 0, _color = 0, _box = 0;
};

// One cell of a level layout, written in this member order.
struct BubbleColor {
  int x = 0, y = 0, color = 0;
};
using Layout = std::array<BubbleColor, kCells>;

// "" for an empty board, else [{"posX":0,"posY":0,"_color":1,"_box":0},...] over the occupied cells in scan
// order. Bubbles built here carry no box marker, so "_box" is always 0.
std::string WriteSavedBoard(const Board& board);
// The board of a saved text. nullopt (and `error` set) for text that is not exactly that form: not JSON,
// other members, a cell outside the grid or given twice, a colour outside 0..4, or no cell at all ("" and
// "[]" included). The box marker is read and dropped, as a restored bubble never shows it.
std::optional<Board> ReadSavedBoard(std::string_view text, std::string* error = nullptr);

// The layout of a full board: 64 {"x","y","color"} entries, column by column (entry k describes column
// k / 8, row k % 8).
std::string WriteLayout(const Board& board);
// A layout: exactly 64 entries with members "x", "y", "color" only, each cell of the grid once, colours 0..4.
// nullopt (and `error` set) for anything else.
std::optional<Layout> ReadLayout(std::string_view text, std::string* error = nullptr);

}  // namespace board
