/*
 * Tells the template system how to build the game's windows, the guides and the SDK entrances from
 * their type names. It must run before a template using these names is instantiated; repeated
 * calls do nothing.
 */
#include "game/hud/GameWindowsModule.h"

#include <nlohmann/json.hpp>

#include "game/guide/GuideHole.h"
#include "game/guide/SdkGuide.h"
#include "game/guide/UIGuideComponent.h"
#include "game/hud/UIMainComponent.h"
#include "game/tutorial/GuidelinesComponent.h"
#include "game/windows/UINewcomer.h"
#include "game/windows/UIPauseComponent.h"
#include "game/windows/UISDKReward.h"
#include "platform/scene/Template.h"
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"

namespace {
template <class T>
void Window(const char* type, _UIType kind) {
  engine::Template::RegisterComponent(type, [kind](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    auto* ui = o.AddComponent<T>();
    // Set after AddComponent, so it replaces the kind given by the window's constructor.
    ui->_UIType = kind;
    return ui;
  });
}
}  // namespace

void InstallGameWindows() {
  static bool done = false;
  if (done) return;
  done = true;
  Window<UIMainComponent>("UIMainComponent", _UIType::UIMain);
  Window<UIPauseComponent>("UIPauseComponent", _UIType::UIPause);
  Window<UISDKReward>("UISDKReward", _UIType::UISDKReward);
  Window<UINewcomer>("UINewcomer", _UIType::UINewcomer);
  Window<GuidelinesComponent>("GuidelinesComponent", _UIType::UIGuide);
  // Shares its kind with the line above, so code that looks up this kind must check the class it
  // gets.
  Window<UIGuideComponent>("UIGuideComponent", _UIType::UIGuide);
  SdkGuide::Register();
  engine::Template::RegisterComponent("GuideHole", [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<GuideHole>();
  });
  Drelmo::Sorvik::QXSDKExtends::InstallExtendsEntrances();
}
