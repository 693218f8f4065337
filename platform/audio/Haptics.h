#pragma once
#include <vector>

namespace engine::haptics {

enum class Pulse { Selection, Light, Medium, Heavy, Success, Warning, Failure };

struct PulseRecord {
  Pulse kind;
  double time;  // the engine's unscaled time (0 without an engine)
};

// A haptic pulse. There is no vibration motor on the desktop: the pulse is recorded. `enabled` is the
// caller's switch (the saved vibration setting); a switched-off pulse is neither sent nor recorded.
// Returns whether the pulse was made.
bool Vibrate(Pulse kind = Pulse::Selection, bool enabled = true);
const std::vector<PulseRecord>& Pulses();
void ClearPulses();

}  // namespace engine::haptics
