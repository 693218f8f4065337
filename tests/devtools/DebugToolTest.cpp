/*
 * Runs the debug console inside a small engine and checks what it shows, lists, saves and lets
 * through to the game below. Its state is a bit mask kept as decimal text under the key DEBUG, so
 * a test writes that key first, then creates the console, then reads the mask or looks up parts of
 * its panel by path. Log lines go in through the engine's log or straight through Capture, and are
 * read back from the list's text objects after a frame.
 */
#include <gtest/gtest.h>

#include "devtools/DebugTool.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiModule.h"

namespace {

using LogType = DebugTool::LogType;

class DebugToolTest : public ::testing::Test {
 protected:
  // Buttons and toggles are registered statically, outside any console object. They are cleared
  // before and after each test so that one test's titles can't collide with another's.
  void SetUp() override {
    engine::KeyValueStore::OpenInMemory();
    engine::InstallUi();
    DebugTool::ClearExtensions();
  }
  void TearDown() override { DebugTool::ClearExtensions(); }
  // The saved status and any registered buttons or toggles have to be in place before this call,
  // since the console builds its panel from them as it starts. The frame step lets that start run
  // before a test looks anything up.
  DebugTool* Make() {
    tool = engine::GameObject::Create("Console")->AddComponent<DebugTool>();
    engine.StepFrames(1);
    return tool;
  }
  // Inactive objects are found too; the tests rely on it to ask a hidden panel whether it is
  // active.
  engine::GameObject* Find(const std::string& path) { return engine.world().Find("Console/" + path, true); }
  // Reads the list as a user would see it, from top child to last, skipping children that are
  // switched off. A missing list gives an empty result instead of a crash.
  std::vector<std::string> ShownLines() {
    std::vector<std::string> out;
    engine::GameObject* content = Find("DebugTool(Clone)/Panel/Logs/Viewport/Content");
    for (size_t i = 0; content && i < content->childCount(); ++i)
      if (content->child(i)->activeSelf()) out.push_back(content->child(i)->GetComponent<engine::Text>()->text());
    return out;
  }
  engine::Engine engine;
  DebugTool* tool = nullptr;
};

TEST_F(DebugToolTest, SavedStatus130OpensTheSettingsWithTheFrameRateAndExceptions) {
  engine::KeyValueStore::SetString("DEBUG", "130");
  Make();
  // 130 is 128 + 2. The exception flag is added to whatever was saved, so the expected mask names
  // it separately.
  EXPECT_EQ(tool->status, 130u | DebugTool::showException);
  EXPECT_TRUE(Find("DebugTool(Clone)/Panel/Stats/FPS")->activeInHierarchy());
  EXPECT_FALSE(Find("DebugTool(Clone)/Panel/Memory")->activeInHierarchy());
  EXPECT_TRUE(Find("DebugTool(Clone)/Panel/Settings")->activeInHierarchy());
  EXPECT_EQ(Find("DebugTool(Clone)/Panel/OpenBox/Label")->GetComponent<engine::Text>()->text(), "关闭Debug设置");
  // The figure is measured over time, so the console has to run for a while before it is read. The
  // label is compared only up to its whole number, six characters.
  engine.Advance(1.2);
  EXPECT_NEAR(tool->m_FPS, 45, 1);
  EXPECT_EQ(Find("DebugTool(Clone)/Panel/Stats/FPS")->GetComponent<engine::Text>()->text().substr(0, 6), "FPS:45");
}

TEST_F(DebugToolTest, ABadSavedStatusStartsFromNothing) {
  engine::KeyValueStore::SetString("DEBUG", "12x");
  Make();
  // The leading digits of "12x" are not used: the text counts as a whole or not at all, which
  // leaves just the exception flag.
  EXPECT_EQ(tool->status, static_cast<std::uint64_t>(DebugTool::showException));
  EXPECT_FALSE(Find("DebugTool(Clone)/Panel/Settings")->activeInHierarchy());
}

TEST_F(DebugToolTest, ARepeatedButtonTitleKeepsTheFirstActionAndLogsTheError) {
  std::vector<std::string> errors;
  // The hook writes to a local vector by reference, so it is removed as soon as both registrations
  // are done and can't outlive the vector.
  int hook = engine::log::AddHook([&](engine::log::Level l, const std::string& m, const std::string&) {
    if (l == engine::log::Level::Error) errors.push_back(m);
  });
  int first = 0, second = 0;
  DebugTool::AddButton("重置", [&] { ++first; });
  DebugTool::AddButton("重置", [&] { ++second; });
  engine::log::RemoveHook(hook);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "已经存在相同名称的按钮:重置");
  engine::KeyValueStore::SetString("DEBUG", "2");
  Make();
  Find("DebugTool(Clone)/Panel/Settings/Buttons/重置")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(DebugToolTest, RegisteredTogglesSetTheirFlagAndCallTheirAction) {
  std::vector<bool> seen;
  DebugTool::AddToogle("静音", [&](bool on) { seen.push_back(on); });
  engine::KeyValueStore::SetString("DEBUG", "2");
  Make();
  auto* toggle = Find("DebugTool(Clone)/Panel/Settings/Toggles/静音")->GetComponent<engine::Toggle>();
  // Setting the toggle in the panel has to reach both the registered entry's flag and the caller's
  // action, which runs once here with the new value.
  toggle->SetIsOn(true);
  EXPECT_TRUE(DebugTool::extendToogles[0]->Flag());
  EXPECT_EQ(seen, std::vector<bool>{true});
}

// One line of each kind is logged under several saved masks. The exception line is expected in
// every case, even for a saved 0, because its flag is forced on at start.
TEST_F(DebugToolTest, LinesAreListedByTheirKindsFlag) {
  struct Case {
    std::uint64_t saved;
    std::vector<std::string> listed;
  } cases[] = {
      {0, {"exception"}},
      {DebugTool::showLog, {"log", "exception"}},
      {DebugTool::showWarning | DebugTool::showError, {"warning", "error", "exception"}},
      {DebugTool::showAssert, {"assert", "exception"}},
  };
  for (const Case& c : cases) {
    engine::KeyValueStore::SetString("DEBUG", std::to_string(c.saved));
    Make();
    engine::log::Debug("log");
    engine::log::Warning("warning");
    engine::log::Error("error");
    engine::log::Assert("assert");
    engine::log::Exception("exception");
    engine.StepFrames(1);
    EXPECT_EQ(ShownLines(), c.listed) << c.saved;
    tool->gameObject()->Destroy();
    // The frame lets the destroyed console go before the next round creates one of the same name;
    // otherwise a lookup by path could still meet the old one.
    engine.StepFrames(1);
  }
}

// The console lies over the game: a tap on its list (or anywhere off its own controls) presses what lies
// below; its buttons and its grip keep their taps and drags.
TEST_F(DebugToolTest, ATapOnTheListReachesTheGameAndItsControlsKeepTheirs) {
  engine::Screen::SetSize(720, 1280);
  engine::EventSystem::Current().Reset();
  engine::GameObject* game = engine::GameObject::Create("Game");
  game->AddComponent<engine::Canvas>();
  game->AddComponent<engine::CanvasScaler>();
  game->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject* receive = engine::GameObject::Create("Receive", game);
  // Anchors at opposite corners with no size delta stretch the button over the whole canvas, so a
  // tap that gets through the console is sure to hit it.
  receive->transform().SetAnchors({0, 0}, {1, 1});
  receive->transform().SetSizeDelta({0, 0});
  receive->AddComponent<engine::Image>();
  int pressed = 0;
  receive->AddComponent<engine::Button>()->onClick.AddListener([&] { ++pressed; });
  engine::KeyValueStore::SetString("DEBUG", std::to_string(DebugTool::showLog));
  Make();
  // Enough lines to lie under the tap point and to give the grip something to scroll.
  for (int i = 0; i < 80; ++i) engine::log::Debug("line " + std::to_string(i));
  engine.StepFrames(1);
  auto at = [&](float x, float y) { return engine::ui::ScreenFromReference(engine.world(), {x, y}); };
  engine::EventSystem::Current().Tap(at(300, 900));  // on the listed lines
  engine.StepFrames(1);
  EXPECT_EQ(pressed, 1);
  engine::Rect open = engine::ScreenRectOf(*Find("DebugTool(Clone)/Panel/OpenBox"));
  // The middle of the open box belongs to the console: the game's count stays at 1, and the
  // openBox bit, which was not in the saved status, is now set.
  engine::EventSystem::Current().Tap({open.x + open.width / 2, open.y + open.height / 2});
  engine.StepFrames(1);
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(tool->GetOperation(DebugTool::openBox));

  // The grip scrolls the list and the game sees nothing of the drag.
  engine::GameObject* content = Find("DebugTool(Clone)/Panel/Logs/Viewport/Content");
  const float before = content->transform().anchoredPosition().y;
  engine::EventSystem& events = engine::EventSystem::Current();
  engine::Rect grip = engine::ScreenRectOf(*Find("DebugTool(Clone)/Panel/Logs/Grip"));
  const engine::Vec2 from{grip.x + grip.width / 2, grip.y + grip.height * 0.2f};
  // The drag goes in ten moves of 40 pixels, with a frame after each, and is released at the same
  // 400 pixels where the last move ended.
  events.PointerDown(0, from);
  for (int i = 1; i <= 10; ++i) {
    events.PointerMove(0, {from.x, from.y + 40.f * i});
    engine.StepFrames(1);
  }
  events.PointerUp(0, {from.x, from.y + 400});
  engine.StepFrames(1);
  EXPECT_GT(content->transform().anchoredPosition().y, before + 100);
  EXPECT_EQ(pressed, 1);
}

TEST_F(DebugToolTest, StacksShowUnderTheirLineWhenAskedAndClearEmptiesTheList) {
  engine::KeyValueStore::SetString("DEBUG", std::to_string(DebugTool::openBox | DebugTool::showStack));
  Make();
  engine::log::Exception("boom");
  engine.StepFrames(1);
  auto lines = ShownLines();
  // Only the exception flag lets this line in, as no other kind is switched on in the saved mask.
  // Its stack follows in the same text after a line break, hence a length above the five bytes of
  // "boom" and the break.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 5), "boom\n");
  EXPECT_GT(lines[0].size(), 5u);
  Find("DebugTool(Clone)/Panel/Settings/Columns/Right/Clear")->GetComponent<engine::Button>()->Press();
  engine.StepFrames(1);
  EXPECT_TRUE(tool->logList.empty());
  EXPECT_TRUE(ShownLines().empty());
}

// AddressSanitizer replaces the C library's allocator (GCC says so by a macro, clang by a feature).
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_STATS_REPLACED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in a nested condition because a preprocessor without __has_feature
// couldn't parse the call, even behind a defined() check on the same line.
#define HEAP_STATS_REPLACED 1
#endif
#endif

TEST_F(DebugToolTest, MemoryReadOutsComeFromTheProcessHeap) {
#if defined(HEAP_STATS_REPLACED)
  GTEST_SKIP() << "the sanitizer's allocator keeps no heap statistics of the C library";
#endif
  engine::MemoryFigures m = engine::Device::Memory();
  EXPECT_GT(m.inUse, 0u);
  // Reserved memory includes what is in use, so it can equal that figure but not fall below it.
  EXPECT_GE(m.reserved, m.inUse);
  engine::KeyValueStore::SetString("DEBUG", std::to_string(DebugTool::showMemory));
  Make();
  EXPECT_GT(tool->reservedMB, 0);
  EXPECT_NE(Find("DebugTool(Clone)/Panel/Memory/Total")->GetComponent<engine::Text>()->text().find("总内存:"),
            std::string::npos);
}

TEST_F(DebugToolTest, TheListKeepsTheNewest1000Lines) {
  Make();
  for (int i = 0; i < 1005; ++i) tool->Capture("line " + std::to_string(i), "", LogType::Log);
  ASSERT_EQ(tool->logList.size(), DebugTool::kMaxLogs);
  EXPECT_EQ(tool->logList.front().log, "line 5");
  EXPECT_EQ(tool->logList.back().log, "line 1004");
}

// A toggle takes effect on the panel within a frame, but the store still holds the old "2" until
// the quit notice writes the new mask. That mask also carries the exception flag added at start.
TEST_F(DebugToolTest, TheStatusIsSavedAtQuitAndTogglesChangeIt) {
  engine::KeyValueStore::SetString("DEBUG", "2");
  Make();
  Find("DebugTool(Clone)/Panel/Settings/Columns/Right/显示内存")->GetComponent<engine::Toggle>()->SetIsOn(true);
  engine.StepFrames(1);
  EXPECT_TRUE(Find("DebugTool(Clone)/Panel/Memory")->activeInHierarchy());
  EXPECT_EQ(engine::KeyValueStore::GetString("DEBUG"), "2");
  engine.NotifyQuit();
  EXPECT_EQ(engine::KeyValueStore::GetString("DEBUG"),
            std::to_string(DebugTool::openBox | DebugTool::showException | DebugTool::showMemory));
}

}  // namespace
