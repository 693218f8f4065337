#pragma once
#include <functional>
#include <string>
#include <vector>

// Registers the developer tools' component types (log view, console, panels, authoring tools).
void InstallDevTools();

// The tools that --devtool NAME opens.
const std::vector<std::string>& DevToolNames();

// Opens a developer tool: "console" lays the console over the game that `loadGame` loads; every other name loads
// the tool's own scene (booting the SDK host where the tool talks to the stand-in). False, with an error logged,
// for an unknown name or a scene that cannot be loaded.
bool RunDevTool(const std::string& name, const std::function<bool()>& loadGame);
