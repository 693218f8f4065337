#pragma once
#include <limits>

// Counts quick taps: each tap at most `gap` seconds after the previous counted one adds to the run; a slower tap
// starts a new run at 1. Tap() is true on the tap that completes `needed` taps; that tap restarts the count and
// leaves lastClickTime at the previous tap's time.
struct QuickTaps {
  int click = 0;
  double lastClickTime = -std::numeric_limits<double>::infinity();
  double gap = 0.25;

  bool Tap(double now, int needed) {
    if (now - lastClickTime > gap) {
      click = 1;
      lastClickTime = now;
      return needed <= 1;
    }
    if (++click >= needed) {
      click = 0;
      return true;
    }
    lastClickTime = now;
    return false;
  }
};
