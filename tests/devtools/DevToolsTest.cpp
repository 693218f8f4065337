/*
 * Checks how a developer tool is started by name: the console comes up together with the game, an
 * editor brings its own scene, and an unknown name is refused. The caller passes a function that
 * loads the game, and its result decides whether the console run succeeds.
 */
#include <gtest/gtest.h>

#include "devtools/DebugTool.h"
#include "devtools/DevTools.h"
#include "devtools/test.h"
#include "frame/startup/FrameModule.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiModule.h"

namespace {

class DevToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::KeyValueStore::OpenInMemory();
    engine::InstallUi();
    InstallFrame();
  }
  engine::Engine engine;
};

TEST_F(DevToolsTest, AnUnknownNameIsRefusedWithTheKnownOnes) {
  std::string error;
  int hook = engine::log::AddHook([&](engine::log::Level l, const std::string& m, const std::string&) {
    if (l == engine::log::Level::Error) error = m;
  });
  // The loader would succeed, so the false result can only come from the name; the error has to
  // list the names that are accepted.
  EXPECT_FALSE(RunDevTool("imgui", [] { return true; }));
  engine::log::RemoveHook(hook);
  EXPECT_NE(error.find("unknown developer tool \"imgui\""), std::string::npos);
  for (const char* name : {"console", "sdk-test", "diagnostics", "board-editor", "idiom-editor", "parabola"})
    EXPECT_NE(error.find(name), std::string::npos) << name;
}

TEST_F(DevToolsTest, TheConsoleLiesOverTheGameThatLoads) {
  bool loaded = false;
  // The assignment both records that the loader ran and returns true as its result.
  EXPECT_TRUE(RunDevTool("console", [&] { return loaded = true; }));
  EXPECT_TRUE(loaded);
  engine::GameObject* console = engine.world().Find("DebugTool", true);
  ASSERT_NE(console, nullptr);
  EXPECT_NE(console->GetComponent<DebugTool>(), nullptr);
  EXPECT_FALSE(RunDevTool("console", [] { return false; }));
}

TEST_F(DevToolsTest, AnEditorLoadsItsOwnScene) {
  // An empty loader is enough here because the editor doesn't load the game.
  EXPECT_TRUE(RunDevTool("board-editor", {}));
  engine.StepFrames(1);
  ASSERT_NE(test::Instance(), nullptr);
  EXPECT_EQ(test::Instance()->bubble1s.size(), 64u);
}

}  // namespace
