#pragma once

// Registers the template types of the game's windows, the tutorial overlays and the SDK entrance icons.
void InstallGameWindows();
