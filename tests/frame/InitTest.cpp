/*
 * Boots the start-up scene without a display and follows it from the first login request to the
 * open main window. SetUp installs the modules, puts a scripted Android layer in place and loads
 * the scene; the tests then answer the login through that layer and advance time by hand. The bar
 * needs a full second and the login needs an answer, and the main window opens once both are done,
 * in whichever order they come. A failed login stops the bar and shows a tip whose close button
 * starts another attempt.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/AppComposition.h"
#include "frame/startup/FrameModule.h"
#include "frame/startup/Init.h"
#include "frame/startup/StartupSteps.h"
#include "frame/delay/DelayComponent.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/resources/ResourcesComponent.h"
#include "frame/resources/SpriteAtlasManager.h"
#include "frame/sound/SoundComponent.h"
#include "frame/timing/UniformMotion.h"
#include "game/bubbles/BubbleComponent.h"
#include "game/guide/GuideManagerComponent.h"
#include "game/guide/GuideMaskComponent.h"
#include "game/player/GamePlayerComponent.h"
#include "frame/windows/UIComponent.h"
#include "game/hud/GameWindowsModule.h"
#include "platform/android/ScriptedLayer.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Probes.h"
#include "platform/scene/Template.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/MediaModule.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiModule.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"

using namespace engine;
namespace sdk = Drelmo::Sorvik::QXSDK;

namespace {

// A successful reply starts with 1, followed by the account data and the device data, separated by
// bars. The tests send a bare 0 for a failed login.
constexpr const char* kLogin =
    R"(1|{"accountDto":{"userId":7,"countryCode":"US","currentTimeStamp":1767225600000},"configDto":{"gameScenesMap":{}}}|{"prdId":"18","deviceId":"d1","token":"t1"})";

// The real start-up scene, booted headless, with a scripted Android layer answering the login.
class InitTest : public ::testing::Test {
 protected:
  // Everything the scene uses has to be installed before LoadScene, because its components are
  // attached and the login is under way by the end of the first frame. A failed assertion here
  // makes GoogleTest skip the test body, so the tests can use init without a null check.
  void SetUp() override {
    Settings::Reset(json::Json{{"server", {{"testHost", "http://127.0.0.1:9"}}}});
    KeyValueStore::OpenInMemory();
    InstallUi();
    InstallMedia(engine);
    InstallFrame();
    AppComposition::InstallStartupSteps();
    InstallGameWindows();
    sdk::PlatformUtil::SetInstance(nullptr);
    layer = std::make_shared<android::ScriptedLayer>();
    android::SetLayer(layer);
    // Requests sent through SDKTool are dropped here and never answered.
    sdk::SDKTool::SetSender([](const sdk::SdkHttpRequest&, std::function<void(const sdk::SdkHttpResult&)>) {});
    // The hook captures this, so TearDown has to remove it before the fixture goes.
    logHook = log::AddHook([this](log::Level level, const std::string& line, const std::string&) {
      if (level == log::Level::Error && line == "initerror") ++initErrors;
    });
    ASSERT_TRUE(Template::LoadScene("scenes/Startup"));
    engine.StepFrames(1);
    init = Init::Instance();
    ASSERT_NE(init, nullptr);
  }
  void TearDown() override {
    log::RemoveHook(logHook);
    sdk::SDKTool::ResetSender();
    android::SetLayer(nullptr);
    sdk::PlatformUtil::SetInstance(nullptr);
    KeyValueStore::Close();
  }
  std::string BarText() { return init->barText()->text(); }
  size_t Logins() { return layer->CallsOf("sdkInit").size(); }
  // n counts logins from 0, so the second attempt is answered with 1.
  void Answer(size_t n, const std::string& reply) { layer->Reply(layer->IdOf("sdkInit", n), reply); }

  Engine engine;
  std::shared_ptr<android::ScriptedLayer> layer;
  Init* init = nullptr;
  int logHook = 0;
  int initErrors = 0;
};

}  // namespace

TEST_F(InitTest, AttachesTheFrameComponentsAndStartsTheLogin) {
  EXPECT_EQ(Logins(), 1u);
  auto* des = engine.world().Find("GoogleDes")->GetComponent<Text>();
  EXPECT_EQ(des->text(),
            "Google is not a sponsor. Nor does it participate in any\nPellory promotions, competitions or prizes.");
  EXPECT_TRUE(init->isStar);
}

// The start-up attaches the ten singleton components in this order, then logs in.
TEST_F(InitTest, AttachesTheAppComponentsInOrderThenLogsIn) {
  const auto& components = init->gameObject()->components();
  std::vector<std::function<bool(Component*)>> expected = {
      [](Component* c) { return dynamic_cast<DelayComponent*>(c) != nullptr; },
      [](Component* c) { return dynamic_cast<SoundComponent*>(c) != nullptr; },
      [](Component* c) { return dynamic_cast<ResourcesComponent*>(c) != nullptr; },
      [](Component* c) { return dynamic_cast<MonoEventComponent*>(c) != nullptr; },
      [](Component* c) { return dynamic_cast<SpriteAtlasManager*>(c) != nullptr; },
      [](Component* c) { return dynamic_cast<GuideManagerComponent*>(c) != nullptr; },
      [](Component* c) { return dynamic_cast<GamePlayerComponent*>(c) != nullptr; },
      [](Component* c) { return dynamic_cast<BubbleComponent*>(c) != nullptr; },
      [](Component* c) { return dynamic_cast<UniformMotion*>(c) != nullptr; },
      [](Component* c) { return dynamic_cast<GuideMaskComponent*>(c) != nullptr; },
  };
  size_t at = 0;
  // Looks for the expected types as a subsequence: at moves on only when the next one turns up, so
  // other components may sit in between, but a swapped pair leaves at short.
  for (const auto& c : components)
    if (at < expected.size() && expected[at](c.get())) ++at;
  EXPECT_EQ(at, expected.size());
  EXPECT_EQ(Logins(), 1u);
}

TEST_F(InitTest, EarlyLoginWaitsForTheFullBarThenOpensTheMainWindow) {
  Answer(0, kLogin);
  // SetUp already ran one frame, and 22 / 45 = 0.489 s shows as 49%. The reply is in, but the
  // window still waits for the bar.
  engine.StepFrames(21);  // 22 frames: 0.489 s
  EXPECT_EQ(BarText(), "49%");
  EXPECT_TRUE(init->isEnter);
  EXPECT_FALSE(UIComponent::Instance()->HaveUI(_UIType::UIMain));
  while (init->isStar && Time::frameCount() < 100) engine.StepFrames(1);
  EXPECT_GE(init->starTime, 1.0f);
  EXPECT_LT(init->starTime, 1.0f + 1.0f / 45 + 1e-4f) << "finishes on the first frame at or after 1 s";
  EXPECT_EQ(BarText(), "100%");
  EXPECT_EQ(init->bar()->fillAmount(), 1.f);
  EXPECT_TRUE(UIComponent::Instance()->HaveUI(_UIType::UIMain));
  EXPECT_FALSE(init->ImageCanvas()->activeSelf());
}

TEST_F(InitTest, SlowLoginWaitsAt99Percent) {
  // Three seconds is well past the time for a full bar, which holds at 99% until a reply comes.
  engine.Advance(3);
  EXPECT_EQ(BarText(), "99%");
  EXPECT_FLOAT_EQ(init->bar()->fillAmount(), 0.99f);
  Answer(0, kLogin);
  engine.StepFrames(2);
  EXPECT_EQ(BarText(), "100%");
  EXPECT_TRUE(UIComponent::Instance()->HaveUI(_UIType::UIMain));
}

TEST_F(InitTest, FailedLoginShowsTheTipAndTheCloseButtonLogsInAgainAfterTheTipHides) {
  engine.Advance(0.3);
  Answer(0, "0");
  engine.StepFrames(1);
  EXPECT_EQ(initErrors, 1);
  std::string frozen = BarText();
  engine.Advance(0.6);
  EXPECT_EQ(BarText(), frozen) << "the bar stops where it was";
  EXPECT_NEAR(init->tips()->transform().localScale().x, 1.f, 1e-4);

  std::string error;
  ASSERT_TRUE(ProbeHooks().tapObject(*init->tips()->FindChild("CloseBtn"), error)) << error;
  // The hide takes between 0.4 and 0.6 s, so at most about 0.2 s can have passed since the second
  // login began, which is the bound on starTime below.
  engine.Advance(0.4);
  EXPECT_EQ(Logins(), 1u) << "no new login until the tip has hidden";
  engine.Advance(0.2);
  EXPECT_EQ(Logins(), 2u);
  EXPECT_NEAR(init->tips()->transform().localScale().x, 0.f, 1e-4);
  EXPECT_LT(init->starTime, 0.2f) << "the bar restarts from 0";
  Answer(1, kLogin);
  engine.Advance(1.1);
  EXPECT_EQ(BarText(), "100%");
  EXPECT_TRUE(UIComponent::Instance()->HaveUI(_UIType::UIMain));
}

// Two quick taps on the tip's close button start one login; once that login has failed the tip retries again.
TEST_F(InitTest, DoubleRetryTapStartsOneLogin) {
  Answer(0, "0");
  engine.Advance(0.6);
  GameObject* close = init->tips()->FindChild("CloseBtn");
  std::string error;
  ASSERT_TRUE(ProbeHooks().tapObject(*close, error)) << error;
  // Two frames are about 0.04 s, so the tip is still hiding when the second tap lands.
  engine.StepFrames(2);
  ASSERT_TRUE(ProbeHooks().tapObject(*close, error)) << error;
  // Long enough for a further login to show up if that tap had started one.
  engine.Advance(1.6);
  EXPECT_EQ(Logins(), 2u);
  Answer(1, "0");
  engine.Advance(0.6);
  EXPECT_EQ(initErrors, 2);
  ASSERT_TRUE(ProbeHooks().tapObject(*close, error)) << error;
  engine.Advance(0.6);
  EXPECT_EQ(Logins(), 3u);
}

// The start-up's last step (the composition offers the offline box there) runs once, after the bar reads 100 % and
// the main window is open.
TEST_F(InitTest, EnteredStepRunsOnceAfterTheBarIsFullAndTheMainWindowOpen) {
  std::vector<std::string> seen;
  // Replaces the static hook with one that refers to the local seen, so the normal steps are put
  // back at the end of the test.
  StartupSteps::entered = [&] {
    seen.push_back(BarText() + (UIComponent::Instance()->HaveUI(_UIType::UIMain) ? " main" : " no main"));
  };
  Answer(0, kLogin);
  engine.Advance(0.5);
  EXPECT_TRUE(seen.empty());
  engine.Advance(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"100% main"}));
  AppComposition::InstallStartupSteps();
}
