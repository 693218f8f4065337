/*
 * Defines the replaceable start-up steps with their built-in forms, and a reset that puts those
 * back. Init calls them through the static members, testing each for an empty function first.
 */
#include "frame/startup/StartupSteps.h"

#include "frame/delay/DelayComponent.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/resources/ResourcesComponent.h"
#include "frame/resources/SpriteAtlasManager.h"
#include "frame/sound/SoundComponent.h"
#include "frame/timing/UniformMotion.h"
#include "platform/scene/GameObject.h"

namespace {

// Components already on the host are kept, so calling this again adds no duplicates.
void AttachFrameComponents(engine::GameObject& host) {
  host.GetOrAddComponent<DelayComponent>();
  host.GetOrAddComponent<SoundComponent>();
  host.GetOrAddComponent<ResourcesComponent>();
  host.GetOrAddComponent<MonoEventComponent>();
  host.GetOrAddComponent<SpriteAtlasManager>();
  host.GetOrAddComponent<UniformMotion>();
}

}  // namespace

// Replace these at run time, not from another file's static initialiser: the order between files
// is unspecified.
std::function<void(engine::GameObject&)> StartupSteps::attachComponents = AttachFrameComponents;
std::function<void(StartupSteps::Action, StartupSteps::Action)> StartupSteps::login =
    [](Action success, Action) { if (success) success(); };
StartupSteps::Action StartupSteps::loggedIn = [] {};
StartupSteps::Action StartupSteps::entered = [] {};

// Repeats the initial values above; change both together.
void StartupSteps::ResetDefaults() {
  attachComponents = AttachFrameComponents;
  login = [](Action success, Action) { if (success) success(); };
  loggedIn = [] {};
  entered = [] {};
}
