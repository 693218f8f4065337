#pragma once

namespace engine {

// Registers every UI component type with the template loader and installs the UI probes (tap, read text,
// screen rect). Idempotent.
void InstallUi();

}  // namespace engine
