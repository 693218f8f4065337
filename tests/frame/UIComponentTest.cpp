/*
 * Runs the window manager against small templates written to a temporary folder and checks how it
 * stacks windows, places and hides the shared mask, and reports closing. Opening a window gives it
 * a canvas order above those already open, with the mask one below it; closing one moves the mask
 * under the new top window or hides it. Windows may close through the manager, through themselves
 * or by destruction of their object, and the last of these is completed on the next frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/startup/FrameModule.h"
#include "frame/windows/UIComponent.h"
#include "platform/device/Device.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiModule.h"

using namespace engine;

namespace {

// Window templates of every kind in a scratch assets folder.
class UIComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallUi();
    InstallFrame();
    // Must be read before SetRoot below, as TearDown puts this value back.
    oldRoot = Assets::Root();
    // The process id keeps test processes running side by side from deleting each other's
    // templates.
    dir = std::filesystem::temp_directory_path() / ("pellory-ui-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "UI");
    // Each name serves as file name, object name and uiType alike, so a window opened by type can
    // be looked up under the same string.
    for (const char* name : {"UIMain", "UIPause", "UISDKReward", "UINewcomer", "UIGuide"}) {
      std::ofstream(dir / "UI" / (std::string(name) + ".json"))
          << R"({"name": ")" << name
          << R"(", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "UI", "uiType": ")" << name
          << R"("}]})";
    }
    std::ofstream(dir / "UI" / "UIMask.json")
        << R"({"name": "UIMask", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "UIMask"}]})";
    Assets::SetRoot(dir.string());
    // Templates cached under another root would otherwise be able to stand in for the ones just
    // written; TearDown clears again for the same reason.
    Template::ClearCache();
    auto* global = GameObject::Create("Global");
    GameObject::Create("UICamera", global);
    manager = GameObject::Create("UIRoot", global)->AddComponent<UIComponent>();
  }
  void TearDown() override {
    Assets::SetRoot(oldRoot);
    Template::ClearCache();
    std::filesystem::remove_all(dir);
  }
  // The window must be open: the result of Get is used without a null check.
  int Order(const char* name) { return manager->Get(name)->gameObject()->GetComponent<Canvas>()->sortingOrder(); }
  int MaskOrder() { return manager->maskCanvas()->sortingOrder(); }
  bool MaskShown() { return manager->mask()->activeSelf(); }

  // Built before SetUp runs and destroyed after TearDown, so the scene exists whenever the fixture
  // creates or inspects objects.
  Engine engine;
  std::filesystem::path dir;
  std::string oldRoot;
  UIComponent* manager = nullptr;
};

}  // namespace

TEST_F(UIComponentTest, StacksWindowsWithTheMaskUnderTheNewest) {
  ASSERT_EQ(UIComponent::Instance(), manager);
  ASSERT_NE(manager->mask(), nullptr);
  EXPECT_FALSE(MaskShown());
  manager->Add<UI>(_UIType::UIMain);
  // Orders go up in steps of 1000 from -10000, so the first window gets -9000 and the second
  // -8000. The mask takes the order just below the newest one.
  EXPECT_EQ(Order("UIMain"), -9000);
  EXPECT_EQ(MaskOrder(), -9001);
  EXPECT_TRUE(MaskShown());
  EXPECT_EQ(manager->Get("UIMain")->gameObject()->parent(), manager->gameObject());
  EXPECT_EQ(manager->Add<UI>(_UIType::UIMain), nullptr) << "a second open is ignored";
  manager->Add<UI>(_UIType::UIPause);
  EXPECT_EQ(Order("UIPause"), -8000);
  EXPECT_EQ(MaskOrder(), -8001);
  manager->Remove(_UIType::UIPause);
  EXPECT_FALSE(manager->HaveUI(_UIType::UIPause));
  EXPECT_FALSE(MaskShown()) << "one window left";
  manager->Remove(_UIType::UIPause);  // not open: ignored
  manager->Remove(_UIType::UIMain);
  // With no window left the mask rests one below the base, at -10001.
  EXPECT_EQ(MaskOrder(), -10001);
}

TEST_F(UIComponentTest, GuideHidesTheMaskAndTheMaskReturnsUnderTheNextTopWindow) {
  manager->Add<UI>(_UIType::UIMain);
  manager->Add<UI>(_UIType::UIGuide);
  EXPECT_EQ(Order("UIGuide"), -8000);
  EXPECT_FALSE(MaskShown());
  manager->Remove(_UIType::UIGuide);
  // Closing the guide leaves only the main window, and a single remaining window gets no mask
  // back.
  EXPECT_FALSE(MaskShown());

  manager->Add<UI>(_UIType::UIPause);
  manager->Add<UI>(_UIType::UIGuide);
  EXPECT_FALSE(MaskShown());
  manager->Remove(_UIType::UIGuide);
  EXPECT_EQ(MaskOrder(), Order("UIPause") - 1);
  EXPECT_TRUE(MaskShown()) << "the pause window keeps its modal mask once the guide is gone";
}

TEST_F(UIComponentTest, NewWindowNeverSharesAnOrderWithAnOpenOne) {
  manager->Add<UI>(_UIType::UIMain);
  manager->Add<UI>(_UIType::UIPause);
  manager->Add<UI>(_UIType::UISDKReward);
  EXPECT_EQ(Order("UISDKReward"), -7000);
  // Two windows stay open, at -9000 and -7000. An order derived from their count would give the
  // next window -7000 again, level with the reward window, so it has to come from the highest
  // order in use.
  manager->Remove(_UIType::UIPause);
  EXPECT_EQ(MaskOrder(), -7001);
  manager->Add<UI>(_UIType::UINewcomer);
  EXPECT_GT(Order("UINewcomer"), Order("UISDKReward"));
  EXPECT_EQ(MaskOrder(), Order("UINewcomer") - 1);
}

TEST_F(UIComponentTest, RemoveExceptMainKeepsTheFirstWindowAndClosedWindowsAreNotReused) {
  manager->Add<UI>(_UIType::UIMain);
  manager->Add<UI>(_UIType::UIPause);
  manager->Add<UI>(_UIType::UISDKReward);
  Ref<UI> pause(manager->Get("UIPause"));
  manager->RemoveExceptMainAllView();
  EXPECT_EQ(manager->uIViews().size(), 1u);
  EXPECT_TRUE(manager->HaveUI(_UIType::UIMain));
  // No frame has been stepped since the removal, yet the reference already reads as empty. The
  // reopening below therefore happens while the old copy has only just been closed.
  EXPECT_FALSE(pause);
  manager->Add<UI>(_UIType::UIPause);
  EXPECT_NE(manager->Get("UIPause"), nullptr);
  EXPECT_TRUE(manager->Get("UIPause")->IsAlive()) << "a new copy";
}

TEST_F(UIComponentTest, AddAndRemoveDelegatesAndSelfRemove) {
  UI* main = manager->Add<UI>(_UIType::UIMain);
  UI* seenAdd = nullptr;
  UI* seenRemove = nullptr;
  UI* pause = manager->Add<UI>(_UIType::UIPause);
  // Both delegates are set after the first Add, so what they record comes only from the re-add and
  // the removal below.
  pause->RemoveDelegate = [&](UI* ui) { seenRemove = ui; };
  pause->AddDelegate = [&](UI* ui) { seenAdd = ui; };
  manager->Add<UI>(pause);  // re-adding a listed window shows it again and re-stacks
  EXPECT_EQ(seenAdd, pause);
  pause->Remove();
  EXPECT_EQ(seenRemove, pause);
  EXPECT_TRUE(manager->HaveUI(_UIType::UIMain));
  (void)main;
}

TEST(IsPad, DiagonalPlatformAndModel) {
  struct Case {
    PlatformKind platform;
    int w, h;
    float dpi;
    const char* model;
    bool pad;
  };
  // On Android the diagonal in inches decides: 1080x1920 at 480 dpi is about 4.6 and no pad,
  // 1600x2560 at 320 dpi is about 9.4 and a pad. A dpi of 0 counts as a pad. The iPad model text
  // has a leading space and must still be recognised. The Linux row is huge on paper, about 566
  // inches, and still no pad.
  for (Case c : {Case{PlatformKind::Android, 1080, 1920, 480, "", false},
                 Case{PlatformKind::Android, 1600, 2560, 320, "", true},
                 Case{PlatformKind::Android, 1080, 1920, 0, "", true},
                 Case{PlatformKind::IPhonePlayer, 2048, 2732, 264, " iPad13,8", true},
                 Case{PlatformKind::IPhonePlayer, 1170, 2532, 460, "iPhone14,2", false},
                 Case{PlatformKind::LinuxPlayer, 4000, 4000, 10, "", false}}) {
    // Starts from the current profile, so fields the table doesn't list keep their values.
    DeviceProfile p = Device::profile();
    p.platform = c.platform;
    p.screenWidth = c.w;
    p.screenHeight = c.h;
    p.dpi = c.dpi;
    p.model = c.model;
    Device::SetProfile(p);
    EXPECT_EQ(UIComponent::IsPad(), c.pad) << c.w << "x" << c.h << "@" << c.dpi << " " << c.model;
  }
}

TEST_F(UIComponentTest, WindowDestroyedDirectlyClosesLikeARemove) {
  manager->Add<UI>(_UIType::UIMain);
  UI* pause = manager->Add<UI>(_UIType::UIPause);
  UI* reward = manager->Add<UI>(_UIType::UISDKReward);
  std::vector<UI*> removed;
  for (UI* w : {pause, reward}) w->RemoveDelegate = [&](UI* ui) { removed.push_back(ui); };
  reward->gameObject()->Destroy();
  EXPECT_FALSE(manager->HaveUI(_UIType::UISDKReward)) << "gone at once";
  // The window leaves the lookup as soon as it is destroyed; the delegate and the mask position
  // are checked only after this frame.
  engine.StepFrames(1);
  EXPECT_EQ(removed, std::vector<UI*>{reward});
  EXPECT_EQ(manager->uIViews().size(), 2u);
  EXPECT_EQ(MaskOrder(), Order("UIPause") - 1) << "the mask moved under the new top window";
  EXPECT_TRUE(MaskShown());
  // Destroyed and opened again in one frame: the new copy stays listed.
  pause->gameObject()->Destroy();
  // The old copy's closing is still pending here. It must be matched by object and not by type, or
  // the frame below would drop the new copy from the list.
  UI* again = manager->Add<UI>(_UIType::UIPause);
  ASSERT_NE(again, nullptr);
  engine.StepFrames(1);
  // The second entry comes from the old pause window; the new copy has no RemoveDelegate, so its
  // own closing adds none.
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_EQ(manager->Get("UIPause"), again);
  EXPECT_EQ(MaskOrder(), Order("UIPause") - 1);
  again->gameObject()->Destroy();
  engine.StepFrames(1);
  EXPECT_FALSE(MaskShown()) << "one window left";
  EXPECT_EQ(manager->uIViews().size(), 1u);
}

TEST_F(UIComponentTest, OrdersStayBelowTheSdkBandsThroughRepeatedOpensOverGaps) {
  manager->Add<UI>(_UIType::UIMain);
  manager->Add<UI>(_UIType::UIPause);
  manager->Add<UI>(_UIType::UISDKReward);
  // Close the lower of the two upper windows and open another above: without a limit each round climbs 1000.
  for (int round = 0; round < 40; ++round) {
    // The two windows swap places each round, so the lower one is found again from the current
    // orders.
    const bool pauseLower = Order("UIPause") < Order("UISDKReward");
    const char* lower = pauseLower ? "UIPause" : "UISDKReward";
    const char* upper = pauseLower ? "UISDKReward" : "UIPause";
    manager->Remove(lower);
    manager->Add<UI>(pauseLower ? _UIType::UIPause : _UIType::UISDKReward);
    // The name lower still refers to the window just reopened, which is now the top one.
    EXPECT_GT(Order(lower), Order(upper)) << "round " << round << ": the new window is on top";
    EXPECT_GT(Order(upper), Order("UIMain"));
    // Plain steps of 1000 would give -6000 in round 0, -1000 in round 5 and 0 in round 6. Since
    // the new window must also be above the other one, a window already at -1000 has to move down
    // to make room.
    EXPECT_LE(Order(lower), -1000) << "round " << round;
    EXPECT_EQ(MaskOrder(), Order(lower) - 1);
  }
}
