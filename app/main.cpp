/*
 * Turns the command line into runtime options and gives the engine a start callback, which boots
 * the app or installs its layers and runs one devtool.
 */
#include <iostream>

#include "app/AppComposition.h"
#include "devtools/DevTools.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"

int main(int argc, char** argv) {
  engine::RuntimeOptions options;
  std::string error;
  if (!engine::ParseRuntimeOptions(argc, argv, options, error)) {
    std::cerr << "pellory: " << error << "\n" << engine::RuntimeUsage();
    return 2;
  }
  if (options.help) {
    std::cout << engine::RuntimeUsage();
    return 0;
  }
  return engine::RunApp(options, [](engine::Engine& engine, const engine::RuntimeOptions& o) {
    if (o.devtool.empty()) {
      AppComposition::Boot(o.templatePath);
      return;
    }
    AppComposition::Install();
    // The tool receives a boot function: the start-up scene loads only if it is called.
    if (!RunDevTool(o.devtool, [] { return AppComposition::Boot(); })) engine.Quit(2);
  });
}
