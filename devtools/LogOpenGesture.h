#pragma once
#include "devtools/QuickTaps.h"
#include "platform/scene/Component.h"

// The hidden way into the log view: put on a host view's debug button (in its template, "LogOpenGesture");
// eight quick taps store "yr_log_open" = 1 and show the log view. Each button keeps its own count.
class LogOpenGesture : public engine::Component {
 public:
  static constexpr int kTaps = 8;
  QuickTaps taps;

  // One tap at `now` (seconds of the engine's real clock); true when it opened the view.
  bool OnTap(double now);

 protected:
  void Awake() override;
};
