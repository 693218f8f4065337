/*
 * Applies the bubble rules to a flat array of 64 colours, where bit i of a mask stands for cell i.
 * Group yields the mask that Remove clears and RingPops puts in order; Collapse then packs the
 * board and tests for the end. RingPops needs only the mask and the tapped cell, so it works
 * before or after the removal.
 */
#include "game/board/Board.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace board {

Board Board::Filled(int colour) {
  Board b;
  b.cells_.fill(static_cast<std::int8_t>(colour));
  return b;
}

Board Board::Random(Rng& rng) {
  Board b;
  for (auto& c : b.cells_) c = static_cast<std::int8_t>(rng.Int(0, kBoardColours));
  return b;
}

int Board::Count() const {
  return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](std::int8_t c) { return c != kEmpty; }));
}

std::uint64_t Board::Group(Cell tapped) const {
  const int colour = At(tapped);
  if (colour == kEmpty) return 0;
  std::uint64_t group = Bit(tapped);
  std::array<std::int8_t, kCells> stack;
  int top = 0;
  stack[top++] = static_cast<std::int8_t>(Index(tapped));
  while (top > 0) {
    const Cell c = CellOf(stack[--top]);
    const Cell next[4] = {MakeCell(c.x + 1, c.y), MakeCell(c.x - 1, c.y), MakeCell(c.x, c.y + 1),
                          MakeCell(c.x, c.y - 1)};
    for (Cell n : next) {
      // At gives kEmpty outside the grid, which never equals the colour here, so such a neighbour
      // is rejected before Bit could shift by a bad index.
      if (At(n) != colour || (group & Bit(n))) continue;
      // Marked when pushed, so a cell enters the stack at most once and 64 slots suffice.
      group |= Bit(n);
      stack[top++] = static_cast<std::int8_t>(Index(n));
    }
  }
  return group;
}

std::optional<Cell> Board::FirstPair() const {
  for (int i = 0; i < kCells; ++i) {
    const int c = cells_[i];
    if (c == kEmpty) continue;
    // The row limits below matter because indices 7 and 8 are adjacent numbers but lie in
    // different columns.
    const int x = i / kSize, y = i % kSize;
    // Left and lower neighbours were scanned earlier; checking them keeps the first cell of a pair.
    if ((y < kSize - 1 && cells_[i + 1] == c) || (x < kSize - 1 && cells_[i + kSize] == c) ||
        (y > 0 && cells_[i - 1] == c) || (x > 0 && cells_[i - kSize] == c))
      return CellOf(i);
  }
  return std::nullopt;
}

void Board::Remove(std::uint64_t mask) {
  // Each step clears the lowest set bit: mask 12 empties cell 2, becomes 8, then empties cell 3.
  for (; mask; mask &= mask - 1) cells_[std::countr_zero(mask)] = kEmpty;
}

void Board::Collapse(Settle& out) {
  out.falls.clear();
  out.slides.clear();
  out.leftovers.clear();
  for (int x = 0; x < kSize; ++x) {
    int k = 0;  // lowest empty row
    for (int y = 0; y < kSize; ++y) {
      const int c = cells_[x * kSize + y];
      if (c == kEmpty) continue;
      if (y != k) {
        // Bubbles in rows 0 and 2 leave k at 1 when row 2 is reached, so the upper one falls to
        // row 1.
        cells_[x * kSize + k] = static_cast<std::int8_t>(c);
        cells_[x * kSize + y] = kEmpty;
        out.falls.push_back({MakeCell(x, y), MakeCell(x, k)});
      }
      ++k;
    }
  }
  int e = 0;  // lowest empty column
  for (int x = 0; x < kSize; ++x) {
    if (cells_[x * kSize] == kEmpty) continue;  // packed down: an empty bottom cell means an empty column
    if (x != e) {
      for (int y = 0; y < kSize; ++y) {
        const int c = cells_[x * kSize + y];
        if (c == kEmpty) continue;
        cells_[e * kSize + y] = static_cast<std::int8_t>(c);
        cells_[x * kSize + y] = kEmpty;
        out.slides.push_back({MakeCell(x, y), MakeCell(e, y)});
      }
    }
    ++e;
  }
  // Tested after the slides, since closing a column can bring equal colours side by side.
  out.over = IsOver();
  if (!out.over) return;
  for (int i = 0; i < kCells; ++i) {
    if (cells_[i] == kEmpty) continue;
    out.leftovers.push_back(CellOf(i));
    cells_[i] = kEmpty;
  }
}

void Board::Recolour(Rng& rng, int colours) {
  for (auto& c : cells_)
    if (c != kEmpty) c = static_cast<std::int8_t>(rng.Int(0, colours));
}

int RingPops(std::uint64_t group, Cell tapped, FixedList<Pop>& out) {
  out.clear();
  std::array<std::int8_t, kCells> ring;
  int maxRing = 0;
  for (std::uint64_t m = group; m; m &= m - 1) {
    const int i = std::countr_zero(m);
    const Cell c = CellOf(i);
    // From a tap at (2, 2), cell (4, 3) has distances 2 and 1 and so belongs to ring 2.
    ring[i] = static_cast<std::int8_t>(std::max(std::abs(c.x - tapped.x), std::abs(c.y - tapped.y)));
    maxRing = std::max<int>(maxRing, ring[i]);
  }
  // Scanning the whole mask once per ring gives the ring order without a sort and keeps scan order
  // within each ring.
  for (int r = 0; r <= maxRing; ++r)
    for (std::uint64_t m = group; m; m &= m - 1) {
      const int i = std::countr_zero(m);
      if (ring[i] == r) out.push_back({CellOf(i), ring[i]});
    }
  return maxRing;
}

int PraiseTip(int count) {
  if (count >= 10) return 2;
  if (count >= 7) return 1;
  if (count >= 4) return 0;
  return -1;
}

std::optional<Cell> PickCell(const Board& board, int id, Rng& rng) {
  Cell c = id >= 0 && id < kCells ? CellOf(id) : MakeCell(rng.Int(0, kSize), rng.Int(0, kSize));
  if (board.Occupied(c)) return c;
  const int n = board.Count();
  if (n == 0) return std::nullopt;
  // The first bubble after skipping a uniform number of them: the same choice as retrying random cells.
  int skip = rng.Int(0, n);
  for (int i = 0; i < kCells; ++i) {
    if (!board.Occupied(CellOf(i))) continue;
    // With skip at 2, two bubbles are passed and the third is returned; skip is below the count,
    // so one is found.
    if (skip-- == 0) return CellOf(i);
  }
  return std::nullopt;
}

}  // namespace board
