#pragma once
#include <cstdint>
#include <vector>

#include "game/board/Board.h"
#include "game/board/Rng.h"

namespace board {

// What the next tap does.
enum class DownType : int { Elimination = 0, Bomb = 1, Brush = 2 };

enum class TapResult : std::uint8_t {
  Refused,       // the board is busy, over, or the cell is empty: nothing changed
  Lone,          // a bubble without a same-coloured neighbour: nothing pops, no tap counted
  Popped,        // a group popped and the board settled
  BombArmed,     // a bomb fuse started on the cell (Blast() when it runs out)
  BrushStarted,  // links go out to every bubble of the cell's colour (LinkLanded() for each)
};
// Whether the tap counts toward the boxes.
constexpr bool Counted(TapResult r) { return r != TapResult::Refused && r != TapResult::Lone; }

// Bubbles popped together with the settle that followed. `pops` is empty when nothing popped (then nothing
// settles either). `praise` is the count the praise tip is chosen by (PraiseTip).
struct PopOutcome {
  FixedList<Pop> pops;
  int maxRing = 0;
  int praise = 0;
  board::Settle settle;
};

struct TapOutcome {
  TapResult result = TapResult::Refused;
  PopOutcome pop;          // Popped
  int colour = kEmpty;     // BrushStarted: the brushed colour
  FixedList<Cell> links;   // BrushStarted: its bubbles in scan order, the tapped one included
};

// The tap state machine over one board. The board it holds is always the state after the last rule
// (a settle's moves are applied at once; the component animates them afterwards), so it is what gets saved.
//
// Busy from a popped group, a blast or a brush's last landing until SettleDone() for that settle, and from a
// brush tap until its last landing; over from the end test that found the board over until Start(). While
// busy or over every tap and Refresh is refused. A bomb fuse does not make the board busy: group taps go on,
// and the fuse follows its bubble through pops and moves.
class TapRules {
 public:
  TapRules() = default;
  explicit TapRules(const Board& board) { Start(board); }

  // A new board: forgets settles, fuses and brushes of the previous one.
  void Start(const Board& board);
  const Board& board() const { return board_; }

  bool CanTap() const { return settles_ == 0 && !brushing_ && !over_; }
  bool Over() const { return over_; }
  int PendingFuses() const { return static_cast<int>(fuses_.size()); }

  TapOutcome Tap(Cell cell, DownType mode);
  // The oldest fuse runs out: the 3x3 block around its bubble pops (`praise` counts the neighbours). Nothing
  // pops when that bubble is gone, the board is over, or no fuse is pending.
  PopOutcome Blast();
  // A brush link landed. On the last one every bubble of the brushed colour pops (`praise` is their number
  // minus one) and the board settles; before that nullopt.
  std::optional<PopOutcome> LinkLanded();
  // The component has run the end-test step of one settle: call it once for every outcome whose pops are
  // not empty (each of those started a settle).
  void SettleDone();
  // Recolours every bubble, in [0, 2) on the installation's first refresh, else [0, 4). No settle, no end
  // test. Refused (false, nothing changed) unless CanTap().
  bool Refresh(Rng& rng, bool firstRefresh);

 private:
  // Pops `mask` at once, in scan order.
  void PopTogether(std::uint64_t mask, PopOutcome& out);
  void PopAndSettle(std::uint64_t mask, PopOutcome& out);

  static constexpr Cell kGone{-1, -1};

  Board board_;
  int settles_ = 0;
  bool over_ = false;
  bool brushing_ = false;
  int brushColour_ = kEmpty;
  int brushLinks_ = 0;
  int brushLanded_ = 0;
  std::vector<Cell> fuses_;  // bubbles under a burning fuse, oldest first; kGone once popped
};

}  // namespace board
