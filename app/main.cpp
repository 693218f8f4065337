#include <iostream>

#include "app/AppComposition.h"
#include "platform/runtime/Runtime.h"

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
  return engine::RunApp(options,
                        [](engine::Engine&, const engine::RuntimeOptions& o) { AppComposition::Boot(o.templatePath); });
}
