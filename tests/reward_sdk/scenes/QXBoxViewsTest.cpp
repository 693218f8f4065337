#include "tests/reward_sdk/scenes/RewardFixture.h"

#include "platform/fx/Animation.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/scenes/QXBubbleBoxView.h"

using sdk::SceneType;

// The bubble settles locked, then idles; its tap opens the due scene ad (nothing paid) or the video, counts one
// opening either way and the page goes at once, while the video's payment still reaches the game.
TEST_F(BoxFixture, BubbleBoxSettlesThenPaysOrShowsTheSceneAd) {
  for (bool sceneAd : {false, true}) {
    SCOPED_TRACE(sceneAd ? "scene ad" : "video");
    sdk::ConfigManager::Reset();
    sdk::BubbleModel::Instance().SetCurrentLevel(0);
    if (sceneAd) {
      sdk::ConfigModel config;
      config.Pivra = sdk::Pivra{"okspin-1", "", 0, 0, 1, 0};
      sdk::ConfigManager::Instance()._configModel = config;
      layer->SetResult("isOKSpinReady", true);
    }
    sdk::BubbleModel::Instance().showPos = {0, -40, 0};
    size_t plays = Plays();
    int paid = boxPayments;
    engine::GameObject* page = Open(SceneType::BubbleBox);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(Active(page, "root"));
    engine.StepFrames(2);
    ASSERT_TRUE(Active(page, "root"));
    EXPECT_EQ(page->Find("root")->transform().localPosition(), (engine::Vec3{0, -40, 0}));
    EXPECT_FALSE(Active(page, "root/Box/lizi"));
    TryTap(page, "root/Box/Bubble");
    EXPECT_TRUE(Alive(SceneType::BubbleBox)) << "locked while it settles";
    RunSeconds(0.6);
    EXPECT_TRUE(page->Find("root/Box/Bubble")->GetComponent<engine::Animation>()->IsPlaying("bubbleIdle"));
    EXPECT_TRUE(Active(page, "root/Box/lizi"));
    ASSERT_TRUE(TapPath(page, "root/Box/Bubble"));
    EXPECT_FALSE(Alive(SceneType::BubbleBox));
    EXPECT_EQ(sdk::BubbleModel::Instance().currentLevel(), 1);
    EXPECT_TRUE(sdk::BubbleModel::Instance().lastShowTime.has_value());
    EXPECT_EQ(layer->CallsOf("openOKSpin").size(), sceneAd ? 1u : 0u);
    ASSERT_EQ(Plays(), plays + (sceneAd ? 0 : 1));
    if (!sceneAd) {
      EXPECT_EQ(PlayPlacement(plays), "BubbleBox");
      AdReplies(plays, {"playFinish", "close"});
    }
    EXPECT_EQ(boxPayments, paid + (sceneAd ? 0 : 1));
  }
}

// An untouched float box flies the template's path once in flyTime and leaves by itself; a model path replaces
// the template's; a tap whose video is closed early pays nothing but counts.
TEST_F(BoxFixture, FloatBoxFliesOnceAndLeaves) {
  engine::GameObject* page = Open(SceneType::FloatBox);
  ASSERT_NE(page, nullptr);
  engine.StepFrames(2);
  ASSERT_TRUE(Active(page, "boxRoot"));
  engine::Vec3 start = page->Find("path/P0")->transform().position();
  EXPECT_LT(page->Find("boxRoot")->transform().position().x, start.x + 40);
  RunSeconds(5);
  EXPECT_TRUE(Alive(SceneType::FloatBox));
  RunSeconds(5.1);
  EXPECT_FALSE(Alive(SceneType::FloatBox));
  EXPECT_EQ(Plays(), 0u);
  EXPECT_EQ(sdk::FloatModel::Instance().currentLevel(), 0);

  sdk::FloatModel::Instance().paths = {{100, 200, 5}, {300, 200, 5}, {500, 260, 5}};
  page = Open(SceneType::FloatBox);
  engine.StepFrames(2);
  engine::Vec3 at = page->Find("boxRoot")->transform().position();
  EXPECT_NEAR(at.x, 100, 12);
  EXPECT_NEAR(at.y, 200, 12);
  ASSERT_TRUE(TapPath(page, "boxRoot/Box"));
  EXPECT_FALSE(Alive(SceneType::FloatBox));
  ASSERT_EQ(Plays(), 1u);
  EXPECT_EQ(PlayPlacement(0), "FloatBox");
  AdReplies(0, {"close"});
  EXPECT_EQ(boxPayments, 0);
  EXPECT_EQ(sdk::FloatModel::Instance().currentLevel(), 1);
}

// At its daily cap the pop-up box only toasts; declining still closes it, and the first decline is followed by
// the configured interstitial.
TEST_F(BoxFixture, PopupBoxAtItsCapToastsAndDeclines) {
  auto& model = sdk::PopupBoxModel::Instance();
  model.SceneConfig = Rules(2, 1);
  model.SetCurrentLevel(2);
  engine::GameObject* page = Open(SceneType::PopupBox);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(TapPath(page, "Root/Panel/boxBtn"));
  EXPECT_EQ(ToastText(), Text("LimitTips"));
  EXPECT_EQ(SpinClicks(), std::vector<std::string>{"3"});
  RunSeconds(1);
  EXPECT_EQ(Plays(), 0u);
  EXPECT_EQ(model.currentLevel(), 2);
  ASSERT_TRUE(TapPath(page, "Root/noThanksBtn"));
  EXPECT_FALSE(Alive(SceneType::PopupBox));
  EXPECT_EQ(Tracked("buttom_click_cancel"), 1u);
  ASSERT_EQ(Plays(), 1u);
  EXPECT_EQ(PlayPlacement(0), "PopupBox");
  EXPECT_EQ(PlayType(0), "1") << "an interstitial";
  EXPECT_TRUE(model.lastShowTime.has_value());
}

// The opening counts when its bounce starts; a failed video unlocks the box so it can be opened (and counted)
// again; the rewarded close pays, closes the page and plays no interstitial.
TEST_F(BoxFixture, PopupBoxFailedVideoUnlocksAndCountsAgain) {
  auto& model = sdk::PopupBoxModel::Instance();
  model.SceneConfig = Rules(-1, 1);
  engine::GameObject* page = Open(SceneType::PopupBox);
  ASSERT_TRUE(TapPath(page, "Root/Panel/boxTextBtn"));
  EXPECT_FALSE(page->Find("Root/Panel/boxBtn")->GetComponent<engine::Animation>()->isPlaying()) << "idle stopped";
  EXPECT_EQ(model.currentLevel(), 1);
  TryTap(page, "Root/noThanksBtn");
  EXPECT_TRUE(Alive(SceneType::PopupBox)) << "locked while it opens";
  RunSeconds(0.9);
  ASSERT_EQ(Plays(), 1u);
  EXPECT_EQ(PlayPlacement(0), "PopupBox");
  AdReplies(0, {"loadFail"});
  ASSERT_TRUE(TapPath(page, "Root/Panel/boxBtn"));
  EXPECT_EQ(model.currentLevel(), 2);
  RunSeconds(0.9);
  ASSERT_EQ(Plays(), 2u);
  AdReplies(1, {"playFinish", "close"});
  EXPECT_EQ(boxPayments, 1);
  EXPECT_FALSE(Alive(SceneType::PopupBox));
  EXPECT_EQ(Plays(), 2u) << "no interstitial after a payment";
  EXPECT_EQ(Tracked("buttom_click_cancel"), 0u);
  EXPECT_EQ(SpinClicks(), (std::vector<std::string>{"2", "2"}));
}

// The offline box's decline cannot be tapped before it has grown in; declining may bring the interstitial.
TEST_F(BoxFixture, OfflineBoxDeclineGrowsInFirst) {
  sdk::OfflineBoxModel::Instance().SceneConfig = Rules(-1, 1);
  engine::GameObject* page = Open(SceneType::OfflineBox);
  ASSERT_NE(page, nullptr);
  RunSeconds(1.4);
  EXPECT_FALSE(TryTap(page, "Root/noThankBtn"));
  EXPECT_TRUE(Alive(SceneType::OfflineBox));
  RunSeconds(0.7);
  ASSERT_TRUE(TapPath(page, "Root/noThankBtn"));
  EXPECT_FALSE(Alive(SceneType::OfflineBox));
  EXPECT_EQ(Tracked("buttom_click_cancel"), 1u);
  ASSERT_EQ(Plays(), 1u);
  EXPECT_EQ(PlayType(0), "1");
  EXPECT_EQ(PlayPlacement(0), "OfflineBox");
}

// At the cap a gift only toasts and every gift stays.
TEST_F(BoxFixture, OfflineBoxAtItsCapToasts) {
  auto& model = sdk::OfflineBoxModel::Instance();
  model.SceneConfig = Rules(1);
  model.SetCurrentLevel(1);
  engine::GameObject* page = Open(SceneType::OfflineBox);
  ASSERT_TRUE(TapPath(page, "Root/Panel/Gifts/Gift1/Close"));
  EXPECT_EQ(ToastText(), Text("LimitTips"));
  RunSeconds(2.5);
  EXPECT_TRUE(Alive(SceneType::OfflineBox));
  for (const char* g : {"Gift0", "Gift1", "Gift2"}) EXPECT_TRUE(Active(page, std::string("Root/Panel/Gifts/") + g));
  EXPECT_EQ(model.currentLevel(), 1);
  EXPECT_EQ(Plays(), 0u);
}

// The picked gift moves up and opens, then one opening is counted and the page closes while its video runs; a
// second tap on the picked gift is not a second opening; only a finished video pays.
TEST_F(BoxFixture, OfflineBoxPaysOnceAfterTheVideo) {
  for (bool finished : {true, false}) {
    SCOPED_TRACE(finished ? "finished" : "closed early");
    auto& model = sdk::OfflineBoxModel::Instance();
    model.SceneConfig = Rules(-1, 1);
    model.SetCurrentLevel(0);
    size_t plays = Plays(), clicks = SpinClicks().size();
    int paid = boxPayments;
    engine::GameObject* page = Open(SceneType::OfflineBox);
    ASSERT_TRUE(TapPath(page, "Root/Panel/Gifts/Gift1/Close"));
    EXPECT_FALSE(Active(page, "Root/Panel/Gifts/Gift0"));
    EXPECT_FALSE(Active(page, "Root/Panel/Gifts/Gift2"));
    TryTap(page, "Root/Panel/Gifts/Gift1/Close");
    RunSeconds(1.05);
    EXPECT_TRUE(Active(page, "Root/Panel/Gifts/Gift1/Open"));
    EXPECT_EQ(page->Find("Root/Panel/Gifts/Gift1")->transform().localPosition(), (engine::Vec3{0, 51, 0}));
    EXPECT_EQ(model.currentLevel(), 0);
    RunSeconds(1.05);
    EXPECT_FALSE(Alive(SceneType::OfflineBox));
    EXPECT_EQ(model.currentLevel(), 1);
    EXPECT_EQ(SpinClicks().size(), clicks + 1);
    ASSERT_EQ(Plays(), plays + 1) << "one payment, no interstitial";
    EXPECT_EQ(PlayPlacement(plays), "OfflineBox");
    EXPECT_EQ(PlayType(plays), "0");
    EXPECT_EQ(boxPayments, paid) << "nothing before the video";
    AdReplies(plays, finished ? std::initializer_list<const char*>{"rewardFinish", "close"}
                              : std::initializer_list<const char*>{"close"});
    EXPECT_EQ(boxPayments, paid + (finished ? 1 : 0));
  }
}
