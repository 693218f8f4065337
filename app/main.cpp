#include <iostream>

#include "frame/startup/FrameModule.h"
#include "reward_sdk/core/login/SDKBoot.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"

namespace {

void Boot(engine::Engine&, const engine::RuntimeOptions& options) {
  InstallFrame();
  // The phone's Android layer is not here: its stand-in answers the bridge (the login asks the stand-in server).
  Drelmo::Sorvik::QXSDK::SDKBoot::Install();
  if (!options.templatePath.empty()) {
    if (!engine::Template::Instantiate(options.templatePath))
      engine::log::Error("cannot show template " + options.templatePath);
    return;
  }
  if (!engine::Template::LoadScene("scenes/Startup")) engine::log::Error("cannot load the start-up scene");
}

}  // namespace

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
  return engine::RunApp(options, Boot);
}
