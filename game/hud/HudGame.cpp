/*
 * Connects the HUD to the board, the player state and the coin effect through replaceable
 * functions. Reset fills them with the built-in forms, once at program start and again whenever a
 * caller wants replacements dropped. The built-in forms look up their component on each call, so
 * they follow one that is created later or replaced.
 */
#include "game/hud/HudGame.h"

#include "game/bubbles/Bubble.h"
#include "game/bubbles/BubbleComponent.h"
#include "game/effects/Effects.h"
#include "game/player/GamePlayerComponent.h"
#include "platform/scene/GameObject.h"


std::function<void()> HudGame::newGame;
std::function<bool()> HudGame::refresh;
std::function<int()> HudGame::getDownType;
std::function<void(int)> HudGame::setDownType;
std::function<bool()> HudGame::canProp;
std::function<engine::GameObject*(int)> HudGame::getBubbleBtn;
std::function<void()> HudGame::initOver;
std::function<double()> HudGame::getMoney;
std::function<void(float, double, double, std::function<void(double)>, std::function<void()>)>
    HudGame::dynamicDigital;
std::function<void(engine::GameObject*)> HudGame::coinFly;

int HudGame::GetPropGuideState(int index) {
  auto* p = GamePlayerComponent::Instance();
  // Without a player component a guide reads as new, and the setter below drops the write.
  return p ? p->GetPropGuideState(index) : 0;
}

void HudGame::SetPropGuideState(int index, int state) {
  if (auto* p = GamePlayerComponent::Instance()) p->SetPropGuideState(index, state);
}

void HudGame::Reset() {
  newGame = [] { if (auto* b = BubbleComponent::Instance()) b->NewGame(); };
  refresh = [] {
    auto* b = BubbleComponent::Instance();
    return b && b->Refresh();
  };
  getDownType = [] {
    auto* b = BubbleComponent::Instance();
    return b ? static_cast<int>(b->downType) : static_cast<int>(Elimination);
  };
  // The number is cast straight to the board's own enum, so both enums must keep the same values.
  setDownType = [](int m) { if (auto* b = BubbleComponent::Instance()) b->downType = static_cast<board::DownType>(m); };
  canProp = [] { return BubbleComponent::canProp; };
  getBubbleBtn = [](int id) -> engine::GameObject* {
    auto* b = BubbleComponent::Instance();
    Bubble* bubble = b ? b->GetBubble(id) : nullptr;
    return bubble ? bubble->btn.get() : nullptr;
  };
  initOver = [] { if (auto* p = GamePlayerComponent::Instance()) p->InitOver(); };
  getMoney = [] {
    auto* p = GamePlayerComponent::Instance();
    return p ? p->GetMoney() : 0.0;
  };
  dynamicDigital = [](float time, double add, double total, std::function<void(double)> step,
                      std::function<void()> done) {
    if (auto* p = GamePlayerComponent::Instance()) return p->DynamicDigital(time, add, total, step, done);
    // With no player component to animate the count, the final total is shown at once and done
    // still runs, so callers can rely on both callbacks.
    if (step) step(total);
    if (done) done();
  };
  // The object must not be null; only the CoinFly component is optional.
  coinFly = [](engine::GameObject* o) { if (auto* c = o->GetComponent<CoinFly>()) c->Show(); };
}

namespace {
// Must stay below the function definitions above: statics in one source file are initialised in
// order, and Reset assigns to them.
const bool kInstalled = (HudGame::Reset(), true);
}
