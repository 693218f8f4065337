#pragma once
#include <string>

// Loads the first scene of the game on a running engine: registers the frame's component types, installs the
// SDK's host object and the Android layer, then loads the start-up scene (or, for tools, shows one template).
// Returns false when the scene or template cannot be loaded.
bool GameBoot(const std::string& templatePath = "");
