#pragma once
#include <functional>

namespace engine {
class GameObject;
}

// The start-up steps that the frame does not own. The app's composition fills them before the start-up scene
// loads; each has a built-in form, so the frame also starts on its own (it then attaches only its own
// components and logs in at once).
struct StartupSteps {
  using Action = std::function<void()>;

  // Attaches the app's singleton components to the start-up object, in their order.
  static std::function<void(engine::GameObject& host)> attachComponents;
  // Starts the login; exactly one of success or fail follows.
  static std::function<void(Action success, Action fail)> login;
  // Runs after each successful login.
  static Action loggedIn;
  // Runs once the bar reached 100 % and the main window is open.
  static Action entered;

  static void ResetDefaults();
};
