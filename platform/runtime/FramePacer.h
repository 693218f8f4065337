#pragma once

namespace engine {

// The windowed loop's pace. Frames come at the target rate while anything shows, moves or waits on the network;
// after a few frames in a row that showed nothing the loop idles at a slow rate (timers, countdowns and replies
// are still seen within a fraction of a second), and any window or input event brings the full rate back at once.
class FramePacer {
 public:
  static constexpr int kQuietFrames = 5;      // frames that showed nothing before idling
  static constexpr double kIdleSeconds = 1.0 / 15;

  explicit FramePacer(double frameSeconds) : frameSeconds_(frameSeconds) {}

  // After a frame: whether it showed anything, and whether requests are still out.
  void Frame(bool shown, bool waitingOnNetwork) {
    quiet_ = shown || waitingOnNetwork ? 0 : quiet_ + 1;
  }
  // An event came in the wait between frames.
  void Woken() { quiet_ = 0; }
  bool idle() const { return quiet_ >= kQuietFrames; }
  // The time from this frame's start to the next.
  double interval() const { return idle() ? kIdleSeconds : frameSeconds_; }

 private:
  double frameSeconds_;
  int quiet_ = 0;
};

}  // namespace engine
