/*
 * Holds the single process-wide Probes table, created on first use.
 */
#include "platform/scene/Probes.h"

namespace engine {

Probes& ProbeHooks() {
  static Probes p;
  return p;
}

}  // namespace engine
