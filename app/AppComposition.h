#pragma once
#include <string>

// The program's composition: fills the registration points and hooks that the lower layers offer (the start-up
// steps, the SDK's services, the game's services, template component types) and loads the first scene.
class AppComposition {
 public:
  // Installs every layer's parts and hooks. Idempotent.
  static void Install();
  // Only the start-up's steps: the app's components in their order, the SDK login, the steps after it.
  static void InstallStartupSteps();
  // Install(), then loads the start-up scene (or, for tools, shows one template). False when the scene or
  // template cannot be loaded.
  static bool Boot(const std::string& templatePath = "");
};
