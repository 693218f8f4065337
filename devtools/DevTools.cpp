/*
 * Registers the component types the developer tools use and opens one tool chosen by name.
 * RunDevTool looks the name up in kTools, and the row it finds decides the path. A row without a
 * scene loads the game and then adds a console object; any other row starts the SDK host if it
 * asks for it, then loads its scene at once or from a login callback. Registration comes before
 * both paths, so the types are known by the time a scene is loaded.
 */
#include "devtools/DevTools.h"

#include <nlohmann/json.hpp>

#include "devtools/ADController.h"
#include "devtools/DebugTool.h"
#include "devtools/GetChenYu.h"
#include "devtools/JudgePanel.h"
#include "devtools/QXLog.h"
#include "devtools/parabola.h"
#include "devtools/test.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/login/QXSDK.h"

namespace {

// The factory ignores the template's JSON fields, so T starts with its own defaults.
template <class T>
void Simple(const char* type) {
  engine::Template::RegisterComponent(type, [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<T>();
  });
}

struct Tool {
  const char* name;
  const char* scene;  // nullptr: over the game
  bool sdk;           // talks to the stand-in through the SDK host
  bool login = false;  // opens once the device has logged in (its panel asks for a fresh login of that device)
};
constexpr Tool kTools[] = {
    {"console", nullptr, false},
    {"sdk-test", "devtools/scenes/SdkTest", true},
    {"diagnostics", "devtools/scenes/Diagnostics", true, true},
    {"board-editor", "devtools/scenes/BoardEditor", false},
    {"idiom-editor", "devtools/scenes/IdiomEditor", false},
    {"parabola", "devtools/scenes/Parabola", false},
};

}  // namespace

// QXLog::Install runs on each call, while `done` limits the component registrations to the first.
void InstallDevTools() {
  Drelmo::Sorvik::QXSDK::QXLog::Install();
  static bool done = false;
  if (done) return;
  done = true;
  Simple<DebugTool>("DebugTool");
  Simple<JudgePanel>("JudgePanel");
  Simple<test>("test");
  Simple<ADController>("ADController");
  engine::Template::RegisterComponent("ADControllerButton", [](engine::GameObject& o, const nlohmann::json& f) -> engine::Component* {
    auto* button = o.AddComponent<ADControllerButton>();
    if (auto it = f.find("handler"); it != f.end() && it->is_string()) button->handler = it->get<std::string>();
    return button;
  });
  Simple<GetChenYu>("GetChenYu");
  engine::Template::RegisterComponent("parabola", [](engine::GameObject& o, const nlohmann::json& f) -> engine::Component* {
    auto* mover = o.AddComponent<parabola>();
    // Overwrites `out` only when the field is an array of two or more elements, all numbers;
    // otherwise the mover keeps its default. [1, 2] gives (1, 2, 0), and elements past the third
    // are checked but not used.
    auto point = [&f](const char* key, engine::Vec3& out) {
      auto it = f.find(key);
      if (it == f.end() || !it->is_array() || it->size() < 2) return;
      for (const auto& v : *it)
        if (!v.is_number()) return;
      out = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : 0.0f};
    };
    point("pointA", mover->pointA);
    point("pointB", mover->pointB);
    if (auto it = f.find("ShotSpeed"); it != f.end() && it->is_number()) mover->ShotSpeed = it->get<float>();
    if (auto it = f.find("g"); it != f.end() && it->is_number()) mover->g = it->get<float>();
    return mover;
  });
}

const std::vector<std::string>& DevToolNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Tool& t : kTools) out.emplace_back(t.name);
    return out;
  }();
  return names;
}

bool RunDevTool(const std::string& name, const std::function<bool()>& loadGame) {
  const Tool* tool = nullptr;
  for (const Tool& t : kTools)
    if (name == t.name) tool = &t;
  if (!tool) {
    std::string known;
    for (const std::string& n : DevToolNames()) known += (known.empty() ? "" : ", ") + n;
    engine::log::Error("unknown developer tool \"" + name + "\" (known: " + known + ")");
    return false;
  }
  InstallDevTools();
  if (!tool->scene) {
    // An empty std::function throws when called, so loadGame is tested first. The console object
    // is created only after the game has loaded.
    if (!loadGame || !loadGame()) return false;
    engine::GameObject* console = engine::GameObject::Create("DebugTool");
    console->DontDestroyOnLoad();
    console->AddComponent<DebugTool>();
    return true;
  }
  if (tool->sdk) Drelmo::Sorvik::QXSDK::SDKGaming::Ensure();
  std::string scene = tool->scene;
  // Holds its own copy of the scene name, because a login callback may run it after this function
  // has returned.
  auto load = [scene] {
    if (engine::Template::LoadScene(scene)) return true;
    engine::log::Error("cannot load the developer tool scene " + scene);
    return false;
  };
  if (!tool->login) return load();
  namespace sdk = Drelmo::Sorvik::QXSDK;
  // Both login outcomes open the scene. The true returned below says only that the login was
  // requested; a load that fails inside a callback is reported in the log.
  sdk::QXSDK::SDKInit([load](const sdk::LoginInfo&) { load(); },
                      [load] {
                        engine::log::Error("developer tool: the login failed; the panel opens without it");
                        load();
                      },
                      true);
  return true;
}
