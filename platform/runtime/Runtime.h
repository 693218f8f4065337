#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// Command-line options of the program.
struct RuntimeOptions {
  bool headless = false;
  std::string dataDir;       // saved state and caches; default: the XDG data folder
  std::string settingsFile;  // the settings file; default: assets/settings.json
  std::vector<std::pair<std::string, std::string>> settingOverrides;  // --set key=value
  std::string server;        // --server URL: every reward-server host is this address
  std::string script;        // scenario script ("-" = standard input)
  std::string dumpTreeJson;  // write the final object tree here
  std::string templatePath;  // show this template instead of the start-up scene
  std::string devtool;       // open this developer tool (its scene, or the console over the game)
  bool help = false;
};

// Parses argv; false with `error` set on a bad or unknown flag.
bool ParseRuntimeOptions(int argc, char** argv, RuntimeOptions& options, std::string& error);
std::string RuntimeUsage();
// The default data folder: $XDG_DATA_HOME/pellory or ~/.local/share/pellory.
std::string DefaultDataDir();

// Runs the program: builds the engine and the platform, calls `boot` once to load the first scene, then runs
// frames until quit. Windowed: real clock paced to the target frame rate. Headless: manual clock advancing one
// frame time per frame, as fast as it can (driven by the script when one is given). Returns the exit status.
int RunApp(const RuntimeOptions& options, const std::function<void(Engine&, const RuntimeOptions&)>& boot);

}  // namespace engine
