#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "game/board/Rng.h"

// The 8x8 board as plain data: colours in cells, and the rules that act on them (group search, pop rings,
// gravity, column closing, the end test). No scene objects: the board component mirrors this state with bubbles.
namespace board {

constexpr int kSize = 8;
constexpr int kCells = kSize * kSize;
constexpr int kEmpty = -1;
constexpr int kBoardColours = 4;  // boards are filled with 0..3
constexpr int kMaxColour = 4;     // 4 (purple) only comes from the layout editor

enum class BubbleType : int { Green = 0, Red = 1, Yellow = 2, Blue = 3, Purple = 4 };

// Column x from the left, row y from the bottom.
struct Cell {
  std::int8_t x = 0, y = 0;
  constexpr bool operator==(const Cell&) const = default;
};
constexpr Cell MakeCell(int x, int y) { return {static_cast<std::int8_t>(x), static_cast<std::int8_t>(y)}; }
constexpr bool InGrid(int x, int y) { return x >= 0 && x < kSize && y >= 0 && y < kSize; }
// Cells are numbered column by column, rows upward: the scan order of every rule.
constexpr int Index(Cell c) { return c.x * kSize + c.y; }
constexpr Cell CellOf(int index) { return MakeCell(index / kSize, index % kSize); }
constexpr std::uint64_t Bit(Cell c) { return std::uint64_t{1} << Index(c); }

// A list of at most 64 items without allocation.
template <class T, int N = kCells>
class FixedList {
 public:
  void push_back(const T& v) { items_[size_++] = v; }
  void clear() { size_ = 0; }
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](int i) const { return items_[i]; }
  const T* begin() const { return items_.data(); }
  const T* end() const { return items_.data() + size_; }
  bool operator==(const FixedList& o) const {
    if (size_ != o.size_) return false;
    for (int i = 0; i < size_; ++i)
      if (!(items_[i] == o.items_[i])) return false;
    return true;
  }

 private:
  std::array<T, N> items_{};
  int size_ = 0;
};

// One bubble changing cell: a fall (same column, to.y < from.y) or a slide (same row, to.x < from.x).
struct Move {
  Cell from, to;
  constexpr bool operator==(const Move&) const = default;
};

// One bubble popped. For a group, `ring` is its Chebyshev distance from the tapped cell (0 = the tapped one).
struct Pop {
  Cell cell;
  std::int8_t ring = 0;
  constexpr bool operator==(const Pop&) const = default;
};

// What one settle did: the falls (each column packed down), then the slides (empty columns closed to the
// left, measured after the falls), and the end test. When the board is over the leftovers, in scan order,
// are already taken off the board.
struct Settle {
  FixedList<Move> falls;
  FixedList<Move> slides;
  bool over = false;
  FixedList<Cell> leftovers;
};

class Board {
 public:
  Board() { cells_.fill(kEmpty); }
  static Board Filled(int colour);
  // Uniform colours 0..3 in every cell, drawn in scan order.
  static Board Random(Rng& rng);

  // Colour at a cell, kEmpty for an empty cell or one outside the grid.
  int At(int x, int y) const { return InGrid(x, y) ? cells_[x * kSize + y] : kEmpty; }
  int At(Cell c) const { return At(c.x, c.y); }
  bool Occupied(Cell c) const { return At(c) != kEmpty; }
  void Set(Cell c, int colour) { cells_[Index(c)] = static_cast<std::int8_t>(colour); }
  void Clear(Cell c) { cells_[Index(c)] = kEmpty; }
  int Count() const;
  bool operator==(const Board&) const = default;

  // The 4-connected region of the tapped cell's colour, as a mask of Bit(cell); 0 for an empty cell.
  std::uint64_t Group(Cell tapped) const;
  // The first cell in scan order with a same-coloured orthogonal neighbour (the first legal tap).
  std::optional<Cell> FirstPair() const;
  // No two orthogonal neighbours share a colour (an empty board is over).
  bool IsOver() const { return !FirstPair().has_value(); }

  // Removes the cells of `mask`.
  void Remove(std::uint64_t mask);
  // Gravity, then column closing, then the end test, recorded in `out` (cleared first); on an over board
  // the leftovers are taken off.
  void Collapse(Settle& out);
  // Gives every bubble a colour in [0, colours), drawn in scan order.
  void Recolour(Rng& rng, int colours);

 private:
  std::array<std::int8_t, kCells> cells_;
};

// The cells of `group` in pop order: ring by ring outward from `tapped`, in scan order within a ring.
// Returns the largest ring.
int RingPops(std::uint64_t group, Cell tapped, FixedList<Pop>& out);

// Index of the praise tip for a popped count: -1 none (below 4), 0 for 4..6, 1 for 7..9, 2 for 10 or more.
int PraiseTip(int count);

// The tutorial's bubble: id 0..63 names column id / 8, row id % 8, any other id (-1) asks for a random cell.
// An empty cell is replaced by a uniformly chosen occupied one; nullopt only on a board without bubbles.
std::optional<Cell> PickCell(const Board& board, int id, Rng& rng);

}  // namespace board
