/*
 * Keeps one process-wide list of haptic pulses: Vibrate appends each enabled pulse with its time,
 * and Pulses and ClearPulses read and empty that same list.
 */
#include "platform/audio/Haptics.h"

#include "platform/scene/Engine.h"

namespace engine::haptics {

namespace {
std::vector<PulseRecord>& Records() {
  static std::vector<PulseRecord> r;
  return r;
}
}  // namespace

bool Vibrate(Pulse kind, bool enabled) {
  if (!enabled) return false;
  Engine* e = Engine::TryCurrent();
  Records().push_back({kind, e ? e->clock().unscaledTime() : 0.0});
  return true;
}

const std::vector<PulseRecord>& Pulses() { return Records(); }
void ClearPulses() { Records().clear(); }

}  // namespace engine::haptics
