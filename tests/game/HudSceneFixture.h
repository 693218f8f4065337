#pragma once
#include <gtest/gtest.h>

#include "frame/data/Data.h"
#include "game/hud/GameWindowsModule.h"
#include "game/hud/HudGame.h"
#include "game/hud/UIMainComponent.h"
#include "game/windows/UISDKReward.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "platform/scene/World.h"
#include "tests/game/GameSceneFixture.h"

// The real start-up scene up to the open HUD, with the feature switches set by the test.
class HudScene : public game_test::GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    InstallGameWindows();
    BeforeBoot();
    Boot();
    hud = UIMainComponent::Instance();
    ASSERT_NE(hud, nullptr);
    HudGame::getMoney = [this] { return nextMoney; };
  }
  void TearDown() override {
    // Destroyed objects leave the event buses; the engine's own teardown does not run their hooks.
    std::vector<engine::GameObject*> roots;
    for (auto& r : engine::World::Current().roots()) roots.push_back(r.get());
    for (auto* r : roots) r->Destroy();
    eng->StepFrames(1);
    HudGame::Reset();
    GameScene::TearDown();
  }
  // Runs before the boot (a saved board, saved state).
  virtual void BeforeBoot() {}
  game_test::sdk::GameScenesMap& Switches() { return game_test::sdk::FrameConst::loginInfo->configDto.gameScenesMap; }
  UIComponent& Windows() { return *UIComponent::Instance(); }
  bool TapObject(engine::GameObject* o) {
    std::string error;
    bool ok = o && engine::ProbeHooks().tapObject(*o, error);
    eng->StepFrames(1);
    return ok;
  }
  UISDKReward* Reward() { return dynamic_cast<UISDKReward*>(Windows().Get(UIType::UISDKReward)); }

  UIMainComponent* hud = nullptr;
  double nextMoney = 0.25;
};

