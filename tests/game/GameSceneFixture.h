#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/pools/ObjectPoolUtils.h"
#include <nlohmann/json.hpp>

#include "app/AppComposition.h"
#include "game/GameModule.h"
#include "frame/startup/FrameModule.h"
#include "frame/windows/UIComponent.h"
#include "game/board/BoardText.h"
#include "game/bubbles/BoardHud.h"
#include "game/bubbles/Bubble.h"
#include "game/bubbles/BubbleComponent.h"
#include "game/effects/Effects.h"
#include "game/player/GamePlayerComponent.h"
#include "platform/android/ScriptedLayer.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Probes.h"
#include "platform/scene/Template.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/MediaModule.h"
#include "platform/ui/UiModule.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"

namespace game_test {

namespace sdk = Drelmo::Sorvik::QXSDK;

constexpr const char* kLogin =
    R"(1|{"accountDto":{"userId":7,"countryCode":"US","currentTimeStamp":1767225600000},"configDto":{"gameScenesMap":{}}}|{"prdId":"18","deviceId":"d1","token":"t1"})";

// A board of rows written top row first: a digit is a colour, '.' an empty cell.
inline board::Board Picture(const std::vector<std::string>& rowsTopFirst) {
  board::Board b;
  const int h = static_cast<int>(rowsTopFirst.size());
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < static_cast<int>(rowsTopFirst[r].size()); ++x)
      if (rowsTopFirst[r][x] != '.') b.Set(board::MakeCell(x, h - 1 - r), rowsTopFirst[r][x] - '0');
  return b;
}

// The real start-up scene booted headless with a scripted Android layer, up to an open main window whose board
// has dropped in. The store is in memory, or in a folder (for restarts).
class GameScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Settings::Reset(engine::json::Json{{"server", {{"testHost", "http://127.0.0.1:9"}}}});
    engine::KeyValueStore::OpenInMemory();
    BubbleComponent::random() = board::Rng(42);
    ObjectPoolUtils<Bubble>::Cleanup();
    ObjectPoolUtils<RedBurst>::Cleanup();
    ObjectPoolUtils<Boom>::Cleanup();
    ObjectPoolUtils<Link>::Cleanup();
    logHook = engine::log::AddHook([this](engine::log::Level level, const std::string& line, const std::string&) {
      if (level == engine::log::Level::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    BubbleComponent::levelUpObserver = nullptr;
    BoardHud::Reset();
    engine::log::RemoveHook(logHook);
    Shutdown();
    engine::KeyValueStore::Close();
  }

  // Boots and plays until the board has been filled and has dropped in.
  void Boot() {
    eng = std::make_unique<engine::Engine>();
    engine::InstallUi();
    engine::InstallMedia(*eng);
    InstallFrame();
    InstallGame();
    AppComposition::InstallStartupSteps();
    // Without the HUD's window type the main window opens as a plain window, and the test starts the board.
    if (!engine::Template::HasComponentType("UIMainComponent"))
      engine::Template::RegisterComponent("UIMainComponent", [](engine::GameObject& o, const nlohmann::json&) {
        auto* ui = o.AddComponent<UI>();
        ui->_UIType = _UIType::UIMain;
        return static_cast<engine::Component*>(ui);
      });
    sdk::FrameConst::Reset();
    sdk::PlatformUtil::SetInstance(nullptr);
    layer = std::make_shared<engine::android::ScriptedLayer>();
    engine::android::SetLayer(layer);
    sdk::SDKTool::SetSender([](const sdk::SdkHttpRequest&, std::function<void(const sdk::SdkHttpResult&)>) {});
    ASSERT_TRUE(engine::Template::LoadScene("scenes/Startup"));
    eng->StepFrames(1);
    layer->Reply(layer->IdOf("sdkInit", 0), kLogin);
    for (int i = 0; i < 200 && !UIComponent::Instance()->HaveUI(_UIType::UIMain); ++i) eng->StepFrames(1);
    ASSERT_TRUE(UIComponent::Instance()->HaveUI(_UIType::UIMain));
    board = BubbleComponent::Instance();
    ASSERT_NE(board, nullptr);
    if (!BoardHud::slot) {
      GamePlayerComponent::Instance()->InitOver();
      board->NewGame();
    }
    eng->Advance(1.2);  // fill at 0.25 s, the last drop ends 0.8 s after it
  }
  void Shutdown() {
    if (!eng) return;
    sdk::SDKTool::ResetSender();
    engine::android::SetLayer(nullptr);
    sdk::PlatformUtil::SetInstance(nullptr);
    eng.reset();
    board = nullptr;
  }

  Bubble* At(int x, int y) const { return board->bubbles[x][y].get(); }
  bool Tap(int x, int y) {
    Bubble* b = At(x, y);
    if (!b || !b->btn) return false;
    std::string error;
    const bool ok = engine::ProbeHooks().tapObject(*b->btn, error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  void Advance(double seconds) { eng->Advance(seconds); }

  // The bubbles mirror the rules' board: one bubble per occupied cell, with its colour and cell.
  void ExpectMirrorsRules() const {
    const board::Board& rules = board->rules().board();
    for (int x = 0; x < board::kSize; ++x)
      for (int y = 0; y < board::kSize; ++y) {
        const Bubble* b = At(x, y);
        ASSERT_EQ(b != nullptr, rules.Occupied(board::MakeCell(x, y))) << "cell " << x << "," << y;
        if (!b) continue;
        EXPECT_EQ(b->color, rules.At(x, y)) << "cell " << x << "," << y;
        EXPECT_EQ(b->x, x);
        EXPECT_EQ(b->y, y);
        EXPECT_FALSE(b->recyclePending());
      }
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(errors.begin(), errors.end(), line)); }

  std::unique_ptr<engine::Engine> eng;
  std::shared_ptr<engine::android::ScriptedLayer> layer;
  BubbleComponent* board = nullptr;
  std::vector<std::string> errors;
  int logHook = 0;
};

}  // namespace game_test
