#pragma once
#include <deque>
#include <vector>

namespace Drelmo::Sorvik::QXSDKExtends {

// The prize board's highlight as plain state: frame times in, highlight moves and the stop out. A run first
// speeds up from the slowest step time S to 0.05 s (S / 0.05 - 1 steps of 0.05 s), runs fast for 2 s, slows down
// (S / 0.05 - 4 steps of +0.02 s), waits 0.5 s and then stops the next time the highlight reaches the target.
// With jump the highlight runs at 0.02 s per cell and stops at its first pass over the target.
class RotaryStepper {
 public:
  struct Frame {
    bool stepped = false;  // the highlight moved this frame
    int halo = -1;         // cell under the highlight
    int previous = -1;     // cell the highlight left (when stepped)
    bool selected = false; // the highlight stopped on a target this frame
    bool ended = false;    // the run is over (its last target reached)
  };

  explicit RotaryStepper(int cells, float slowest = 1.0f);

  // Runs to one target cell. False (and nothing changes) while a run is going on or the cell is off the board.
  bool Start(int target, bool jump);
  // Runs to each target in turn (a three-stop run). False while a run is going on or a cell is off the board.
  bool StartThree(std::vector<int> targets, bool jump);
  Frame Advance(float dt);

  bool running() const { return running_; }
  bool threeStop() const { return three_; }
  bool winning() const { return winning_; }
  float stepTime() const { return stepTime_; }
  int halo() const { return halo_; }
  int cells() const { return cells_; }

 private:
  void BeginRun(bool jump);
  void AdvanceSchedule(float dt);

  int cells_;
  float slowest_;
  bool running_ = false;
  bool three_ = false;
  bool jump_ = false;
  bool winning_ = false;
  int halo_ = -1;
  std::deque<int> targets_;
  float stepTime_ = 0;
  float timing_ = 0;
  // The speed schedule: phase 0 speed-up, 1 fast, 2 slow-down, 3 last wait, 4 done.
  int phase_ = 4;
  int phaseSteps_ = 0;
  float phaseClock_ = 0;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
