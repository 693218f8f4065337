/*
 * Runs the tap rules of one board. Group pops, blasts and finished brushes each build a 64-bit
 * cell mask and end in PopAndSettle, which removes the bubbles, collapses the board and carries
 * the fuses along. Each settle raises a counter that the caller lowers through SettleDone, and
 * taps wait until it is 0. Bomb and brush taps change no bubble themselves; their pops come later
 * through Blast and LinkLanded.
 */
#include "game/board/TapRules.h"

#include <bit>

namespace board {

void TapRules::Start(const Board& board) {
  board_ = board;
  settles_ = 0;
  over_ = false;
  brushing_ = false;
  brushColour_ = kEmpty;
  brushLinks_ = brushLanded_ = 0;
  fuses_.clear();
}

TapOutcome TapRules::Tap(Cell cell, DownType mode) {
  TapOutcome out;
  if (!CanTap() || !board_.Occupied(cell)) return out;
  switch (mode) {
    case DownType::Elimination: {
      const std::uint64_t group = board_.Group(cell);
      if (std::popcount(group) < 2) {
        out.result = TapResult::Lone;
        return out;
      }
      out.result = TapResult::Popped;
      out.pop.maxRing = RingPops(group, cell, out.pop.pops);
      out.pop.praise = out.pop.pops.size();
      PopAndSettle(group, out.pop);
      return out;
    }
    case DownType::Bomb:
      out.result = TapResult::BombArmed;
      fuses_.push_back(cell);
      return out;
    case DownType::Brush:
      out.result = TapResult::BrushStarted;
      out.colour = board_.At(cell);
      for (int i = 0; i < kCells; ++i)
        if (board_.At(CellOf(i)) == out.colour) out.links.push_back(CellOf(i));
      brushing_ = true;
      brushColour_ = out.colour;
      // LinkLanded has to be called this many times before the board accepts taps again.
      brushLinks_ = out.links.size();
      brushLanded_ = 0;
      return out;
  }
  return out;
}

PopOutcome TapRules::Blast() {
  PopOutcome out;
  if (fuses_.empty()) return out;
  const Cell target = fuses_.front();
  // The fuse leaves the queue even if its bubble is gone or the board is over, so each armed bomb
  // uses up one call.
  fuses_.erase(fuses_.begin());
  if (target == kGone || over_) return out;
  // At the grid's edge the block reaches outside, for example to -1 around cell (0, 0); Occupied
  // must answer false there.
  std::uint64_t block = 0;
  for (int x = target.x - 1; x <= target.x + 1; ++x)
    for (int y = target.y - 1; y <= target.y + 1; ++y)
      if (board_.Occupied(MakeCell(x, y))) block |= Bit(MakeCell(x, y));
  PopTogether(block, out);
  return out;
}

std::optional<PopOutcome> TapRules::LinkLanded() {
  // With 3 links the first two calls return nullopt and the third goes on to pop.
  if (!brushing_ || ++brushLanded_ < brushLinks_) return std::nullopt;
  brushing_ = false;
  PopOutcome out;
  if (over_) return out;
  // Collected afresh instead of reusing the tap's links, because a blast may have popped or moved
  // bubbles since.
  std::uint64_t same = 0;
  for (int i = 0; i < kCells; ++i)
    if (board_.At(CellOf(i)) == brushColour_) same |= Bit(CellOf(i));
  // An empty mask would give a praise of -1 and start a settle with no pops.
  if (!same) return out;
  PopTogether(same, out);
  return out;
}

void TapRules::SettleDone() {
  if (settles_ > 0) --settles_;
}

bool TapRules::Refresh(Rng& rng, bool firstRefresh) {
  if (!CanTap()) return false;
  board_.Recolour(rng, firstRefresh ? 2 : kBoardColours);
  return true;
}

void TapRules::PopTogether(std::uint64_t mask, PopOutcome& out) {
  // Clearing the lowest set bit each round yields ascending cells: mask 0b1010 gives cells 1 and
  // 3.
  for (std::uint64_t m = mask; m; m &= m - 1) out.pops.push_back({CellOf(std::countr_zero(m)), 0});
  out.praise = out.pops.size() - 1;  // the praise leaves out the tapped bubble
  PopAndSettle(mask, out);
}

void TapRules::PopAndSettle(std::uint64_t mask, PopOutcome& out) {
  board_.Remove(mask);
  board_.Collapse(out.settle);
  ++settles_;
  if (out.settle.over) over_ = true;
  // Fuses follow their bubbles: popped ones are gone, moved ones take the new cell (falls, then slides).
  for (Cell& f : fuses_) {
    if (f == kGone) continue;
    // The mask names cells as they were before the collapse, so this test must precede the moves.
    if (mask & Bit(f)) {
      f = kGone;
      continue;
    }
    // The break is needed: the new cell may itself be the start of another bubble's move, which
    // the loop would then follow.
    for (const Move& m : out.settle.falls)
      if (m.from == f) {
        f = m.to;
        break;
      }
    for (const Move& m : out.settle.slides)
      if (m.from == f) {
        f = m.to;
        break;
      }
    if (out.settle.over) f = kGone;  // taken off with the leftovers
  }
}

}  // namespace board
