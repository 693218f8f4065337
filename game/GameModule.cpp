/*
 * Connects the game to the engine and the SDK by handing over component factories and callbacks.
 * The callbacks look up their target when called, so the HUD need not exist yet at installation.
 */
#include "game/GameModule.h"

#include <nlohmann/json.hpp>

#include "game/effects/Effects.h"
#include "game/bubbles/BoardHud.h"
#include "game/hud/BoardPlacement.h"
#include "game/hud/HudGame.h"
#include "game/hud/UIMainComponent.h"
#include "platform/scene/Template.h"
#include "reward_sdk/extensions/framework/GameServices.h"

using engine::GameObject;
using nlohmann::json;

void InstallGame() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Template::RegisterComponent("BoardWindow", [](GameObject& o, const json&) -> engine::Component* {
    return o.AddComponent<BoardWindow>();
  });
  BoardPlacement::Register();
  engine::Template::RegisterComponent("CoinFly", [](GameObject& o, const json& f) -> engine::Component* {
    auto* c = o.AddComponent<CoinFly>();
    c->targetPath = f.value("target", std::string());
    // A template without this field keeps the component's own default.
    c->value = f.value("value", c->value);
    return c;
  });
  HudGame::coinFly = [](GameObject* coin) {
    // A null coin, or one without the component, is ignored.
    if (CoinFly* c = coin ? coin->GetComponent<CoinFly>() : nullptr) c->Show();
  };
  using Drelmo::Sorvik::QXSDKExtends::GameServices;
  // Tested at each call, so the money source can be set later; until then the amount reads 0.
  GameServices::getMoney = [] { return HudGame::getMoney ? HudGame::getMoney() : 0.0; };
  GameServices::showBoxReward = [] { UIMainComponent::ShowGameReward(true); };
  GameServices::flyCoin = [](double amount) {
    if (UIMainComponent* hud = UIMainComponent::Instance()) hud->FlyCoin(amount);
  };
}
