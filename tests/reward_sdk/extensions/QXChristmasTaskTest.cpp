/*
 * Follows the Christmas task from counting levels to the paid reward. Cleared levels add up to
 * shakes, shakes done so far unlock the trees, and a shake on the page opens a box whose video
 * pays coins. The model holds these counts and the fetched configuration, and the page, box and
 * home-screen icon read them, so tests set the counts on the model before opening anything.
 * Opening the tree page fetches the configuration and overwrites the level set by hand. Animations
 * run on engine time, which is why many checks come after a wait.
 */
#include <gtest/gtest.h>

#include "platform/fx/Animation.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/text/Culture.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/tasks/QXChristmasBoxModel.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskEntrance.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskModel.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskView.h"
#include "reward_sdk/scenes/QXRewardView.h"
#include "tests/reward_sdk/core/DocsShot.h"
#include "tests/reward_sdk/extensions/OpsPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

constexpr const char* kConfig = "/overseas_game_service/api/game/config";

std::vector<QXChristmasTree> Trees(std::vector<int> unlock) {
  std::vector<QXChristmasTree> out;
  for (int u : unlock) out.push_back({u, 0});
  return out;
}

// A tree counts as unlocked once the shakes done reach its number: with 0, 3, 6 a count of 3 gives
// index 1 and 5 still does. A fourth tree is ignored, so 9 shakes give 2 even with an 8 in the
// list. With nothing unlocked, or no trees at all, the index is 0, so 0 alone does not prove that
// a tree exists.
TEST(QXChristmasTreeChoice, LastOfTheFirstThreeUnlocked) {
  struct Case {
    std::vector<int> unlock;
    int has;
    int index;
  };
  const Case cases[] = {
      {{0, 3, 6}, 0, 0}, {{0, 3, 6}, 2, 0}, {{0, 3, 6}, 3, 1}, {{0, 3, 6}, 5, 1}, {{0, 3, 6}, 6, 2},
      {{0, 3, 6}, 40, 2}, {{2, 3, 6}, 0, 0}, {{0, 3, 6, 8}, 9, 2}, {{}, 5, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QXChristmasTaskModel::UnlockIndex(Trees(c.unlock), c.has), c.index) << c.has;
}

TEST(QXChristmasPrizes, ByCurrencyInAnyCase) {
  // The lower-case code finds the same prizes as the upper-case one. Each currency has several
  // amounts, picked by index.
  EXPECT_EQ(QXChristmasTaskModel::Prizes("idr")[2], 1500000);
  EXPECT_EQ(QXChristmasTaskModel::Prizes("BRL")[0], 10);
  EXPECT_EQ(QXChristmasTaskModel::Prizes("THB")[1], 150);
  EXPECT_EQ(QXChristmasTaskModel::Prizes("RUB")[2], 1000);
  EXPECT_EQ(QXChristmasTaskModel::Prizes("NGN")[0], 800);
  EXPECT_EQ(QXChristmasTaskModel::Prizes("USD")[2], 100);
}

// Against the stand-in's configuration: trees unlocked at 0, 3 and 6 shakes (videos on 2 and 3), a shake every
// 5 levels, the toast's title with {0}.
class QXChristmasTaskTest : public OpsPageFixture {
 protected:
  void ResetModels() override {
    sdk::QXRewardView::Reset();
    QXChristmasTaskModel::ResetInstance();
    QXChristmasBoxModel::ResetInstance();
  }
  QXChristmasTaskModel& Model() { return QXChristmasTaskModel::Instance(); }
  engine::GameObject* TreePage() { return Page(ExtendsSceneType::ChristmasTask); }
  engine::GameObject* BoxPage() { return Page(ExtendsSceneType::ChristmasReward); }
  QXChristmasTaskView* View() { return TreePage() ? TreePage()->GetComponent<QXChristmasTaskView>() : nullptr; }
  bool OpenTree() {
    journal.clear();
    Model().Show(Listener("tree"));
    // A refusal ends the wait as well as the page does. The journal is cleared first, since an
    // older outcome would otherwise stop the wait at once.
    StepUntil([&] { return TreePage() != nullptr || !Outcomes().empty(); });
    engine.StepFrames(1);
    return TreePage() != nullptr;
  }
  bool Active(const char* path) {
    engine::GameObject* o = TreePage() ? TreePage()->FindDeep(path) : nullptr;
    // Hidden parents count here: a button inside a switched-off group is not active.
    return o && o->activeInHierarchy();
  }
  // Changes the configuration on the server only; the model sees it with its next fetch.
  void Patch(const nlohmann::json& christmas) { Control("POST", "seed", {{"christmas", christmas}}); }
};

TEST_F(QXChristmasTaskTest, CountsLevelsIntoShakesFetchingTheConfigurationOnce) {
  std::vector<int> raised;
  Model().ShakeTimeUpdate.AddListener([&](int v) { raised.push_back(v); });
  // Never fetched: the first count asks for the configuration, a second one meanwhile does not ask again.
  EXPECT_EQ(Model().level(), -1);
  // Starting at 3, the two calls bring the count to 5 while the request is still under way, so the
  // shake can't be awarded until the reply tells how many levels one takes.
  Model().SetCurrentLevel(3);
  Model().AddChristmasTaskLevel();
  Model().AddChristmasTaskLevel();
  EXPECT_TRUE(Model().isLoading);
  ASSERT_TRUE(StepUntil([&] { return !Model().isLoading; }));
  EXPECT_EQ(Requests(kConfig), 1u);
  // The fetch's answer (level 5) awards the shake the count already reached.
  EXPECT_EQ(Model().level(), 5);
  EXPECT_EQ(Model().CanShakeTimes(), 1);
  // An awarded shake starts the count again from 0.
  EXPECT_EQ(Model().currentLevel(), 0);
  // Then one shake every fifth level, no further fetch.
  for (int i = 0; i < 4; ++i) Model().AddChristmasTaskLevel();
  EXPECT_EQ(Model().CanShakeTimes(), 1);
  EXPECT_EQ(Model().currentLevel(), 4);
  Model().AddChristmasTaskLevel();
  EXPECT_EQ(Model().CanShakeTimes(), 2);
  EXPECT_EQ(Model().currentLevel(), 0);
  // The event carries the new number of shakes and is raised once for each award: first from the
  // reply, then from counting.
  EXPECT_EQ(raised, (std::vector<int>{1, 2}));
  EXPECT_EQ(Requests(kConfig), 1u);
  // Switch off: nothing counts.
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.christmas = 0;
  Model().AddChristmasTaskLevel();
  EXPECT_EQ(Model().currentLevel(), 0);
}

TEST_F(QXChristmasTaskTest, AFailedFetchOnlyClearsTheFlagAndTheNextCountAsksAgain) {
  Fault({{"path", kConfig}, {"http_status", 500}});
  Model().AddChristmasTaskLevel();
  ASSERT_TRUE(StepUntil([&] { return !Model().isLoading; }));
  EXPECT_TRUE(Logged("请求圣诞配置失败"));
  EXPECT_EQ(Model().level(), -1);
  // The level counted before the failure is kept, so the player loses nothing while the
  // configuration is missing.
  EXPECT_EQ(Model().currentLevel(), 1);
  Model().AddChristmasTaskLevel();
  ASSERT_TRUE(StepUntil([&] { return !Model().isLoading; }));
  EXPECT_EQ(Requests(kConfig), 2u);
  EXPECT_EQ(Model().level(), 5);
}

TEST_F(QXChristmasTaskTest, FewerThanThreeTreesOpenNoPageMoreUseTheFirstThree) {
  // The page needs three trees; with two, the listener gets a failure, the reason is logged and
  // the loading screen must not be left standing.
  Patch({{"Trees", {{{"unlockLevel", 0}, {"video", 0}}, {{"unlockLevel", 3}, {"video", 1}}}}});
  EXPECT_FALSE(OpenTree());
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"tree:fail()"}));
  EXPECT_TRUE(Logged("the configuration has 2 trees"));
  EXPECT_FALSE(sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading));
  // Counting goes on.
  Model().AddChristmasTaskLevel();
  EXPECT_EQ(Model().currentLevel(), 1);

  // The fourth tree needs only 1 shake, so if it were counted, the 9 shakes set below would open
  // on index 3. The first three give index 2, which is also the last page, without a next button.
  Patch({{"Trees", {{{"unlockLevel", 0}, {"video", 0}}, {{"unlockLevel", 3}, {"video", 1}},
                    {{"unlockLevel", 6}, {"video", 1}}, {{"unlockLevel", 1}, {"video", 0}}}}});
  Model().SetHasShakeTimes(9);
  ASSERT_TRUE(OpenTree());
  EXPECT_EQ(View()->currentIndex, 2);
  EXPECT_FALSE(Active("nextBtn"));
}

TEST_F(QXChristmasTaskTest, OpensOnTheLastUnlockedTreeWithLocksPricesAndButtons) {
  // Three shakes unlock the second tree (3) but not the third (6), so the page opens on index 1
  // with neighbours on both sides.
  Model().SetHasShakeTimes(3);
  sdk::FrameConst::loginInfo->accountDto.currency = "IDR";
  sdk::FrameConst::loginInfo->accountDto.symbol = "Rp";
  ASSERT_TRUE(OpenTree());
  EXPECT_TRUE(Logged("tree_icon_pageshow"));
  EXPECT_EQ(View()->currentIndex, 1);
  EXPECT_EQ(View()->unlockIndex, 1);
  // The strip of trees is at 0 for the middle tree; one tree further moves it 750 to the left.
  EXPECT_EQ(TreePage()->FindDeep("treeContent")->transform().anchoredPosition().x, 0.f);
  // The prize is the model's IDR amount at index 2, although the page stands on index 1. Symbol
  // and currency are taken from the account, so they are set before the page opens.
  EXPECT_EQ(Text(TreePage(), "rewardText"), "Rp" + engine::text::Format(1500000.0, "N0"));
  EXPECT_TRUE(Active("shakeBtn"));
  EXPECT_TRUE(Active("nextBtn"));
  EXPECT_TRUE(Active("lastBtn"));
  EXPECT_FALSE(Active("videoBtn"));
  // Tree 3 is locked and grey; tree 2 is not.
  EXPECT_TRUE(TreePage()->FindDeep("Tree2")->Find("lock")->activeSelf());
  EXPECT_FALSE(TreePage()->FindDeep("Tree1")->Find("lock")->activeSelf());
  EXPECT_NE(TreePage()->FindDeep("Tree2")->Find("Tree")->GetComponent<engine::Image>()->color(), engine::Color::White());
  EXPECT_EQ(TreePage()->FindDeep("Tree1")->Find("Bottom")->GetComponent<engine::Image>()->color(), engine::Color::White());

  // On to tree 3: the tips with 3/6, its video button, no shake button; reported with the tree's number.
  Tap(TreePage(), "nextBtn");
  // The index and the buttons change with the tap itself; only the strip needs time to slide,
  // hence the wait before its position is read.
  EXPECT_EQ(View()->currentIndex, 2);
  EXPECT_TRUE(Logged(R"(tree_morereward_click, 属性：{"level":"3"})"));
  // 3 shakes done of the 6 this tree needs. Reports number the trees from 1, so index 2 is sent as
  // level 3.
  EXPECT_NE(Text(TreePage(), "tipsText").find("3/6"), std::string::npos);
  EXPECT_TRUE(Active("videoBtn"));
  EXPECT_FALSE(Active("shakeBtn"));
  EXPECT_FALSE(Active("nextBtn"));
  Wait(0.3);
  EXPECT_EQ(TreePage()->FindDeep("treeContent")->transform().anchoredPosition().x, -750.f);
  Tap(TreePage(), "lastBtn");
  Wait(0.3);
  EXPECT_EQ(View()->currentIndex, 1);
  EXPECT_EQ(TreePage()->FindDeep("treeContent")->transform().anchoredPosition().x, 0.f);

  Tap(TreePage(), "closeBtn");
  EXPECT_EQ(TreePage(), nullptr);
  EXPECT_TRUE(Logged("page_quit_click"));
}

TEST_F(QXChristmasTaskTest, TheFirstTreeIsOpenAndItsPrizeLabelSitsInTheVisibleStrip) {
  ASSERT_TRUE(OpenTree());
  ASSERT_EQ(View()->currentIndex, 0);
  engine::GameObject* tree = TreePage()->FindDeep("Tree0");
  EXPECT_FALSE(tree->Find("lock")->activeInHierarchy()) << "the first tree is always open";
  EXPECT_EQ(tree->Find("Tree")->GetComponent<engine::Image>()->color(), engine::Color::White());
  // Lets any slide of the strip finish, because the rectangles below are measured on the screen.
  Wait(0.3);
  const engine::Rect strip = engine::ScreenRectOf(*TreePage()->FindDeep("Trees"));
  const engine::Rect label = engine::ScreenRectOf(*tree->Find("Tips"));
  EXPECT_TRUE(strip.Contains(label.Min()) && strip.Contains(label.Max()))
      << "label at " << label.x << "," << label.y << " " << label.width << "x" << label.height;
  const engine::Rect picture = engine::ScreenRectOf(*tree->Find("Tree"));
  // Screen y grows upwards here, so the picture's top edge is y plus height and the label has to
  // start at or above it.
  EXPECT_GE(label.y, picture.y + picture.height) << "above the tree, not over it";
  EXPECT_NE(Text(tree, "Text").find("20"), std::string::npos) << Text(tree, "Text");
}

TEST_F(QXChristmasTaskTest, AShakeWithNoneLeftToastsTheLevelsStillNeeded) {
  Model().SetLevel(5);
  // Two of five levels are cleared, so the toast must name 5 - 2 = 3. The level is set to 5 as
  // well, the same value the page's fetch brings.
  Model().SetCurrentLevel(2);
  ASSERT_TRUE(OpenTree());
  Tap(TreePage(), "shakeBtn");
  EXPECT_EQ(Text(TreePage(), "contentText"), "Clear <color=\"#FFED36\">3</color> levels to light the next tree");
  EXPECT_TRUE(Logged(R"(tree_shake_click, 属性：{"canShake":"0","level":"1"})"));
  // A refused shake must leave the number of shakes done alone, otherwise tapping without any left
  // would unlock trees.
  EXPECT_EQ(Model().HasShakeTimes(), 0);
  EXPECT_EQ(BoxPage(), nullptr);
  // A title that is no valid format shows as written.
  Model().Config->title = "Clear {x levels";
  Wait(3);
  Tap(TreePage(), "shakeBtn");
  EXPECT_EQ(Text(TreePage(), "contentText"), "Clear {x levels");
}

// Shakes in the store: the tree rotates, the page moves on at tree 2's unlock, the box opens, its video pays the
// stand-in's Christmas rebate and the reward pop-up shows it.
TEST_F(QXChristmasTaskTest, ShakeRotatesMovesOnAndTheBoxPaysThroughTheRewardPopUp) {
  // Two shakes done and two in store: the next one is the third, which is exactly what the second
  // tree needs.
  Model().SetCanShakeTimes(2);
  Model().SetHasShakeTimes(2);
  ASSERT_TRUE(OpenTree());
  EXPECT_EQ(View()->currentIndex, 0);
  engine::Transform& tree = TreePage()->FindDeep("Tree0")->Find("Tree")->transform();
  Tap(TreePage(), "shakeBtn");
  EXPECT_TRUE(Logged(R"(tree_shake_click, 属性：{"canShake":"1","level":"1"})"));
  // The view is locked while the tree swings, so taps can't start a second shake or close the page
  // halfway.
  EXPECT_TRUE(View()->isLockView);
  // +15 degrees, then -15, then back.
  Wait(0.15);
  EXPECT_GT(tree.localEulerAngles().z, 5);
  Tap(TreePage(), "closeBtn");  // locked: ignored
  EXPECT_NE(TreePage(), nullptr);
  Wait(0.3);
  EXPECT_LT(tree.localEulerAngles().z, -5);
  Wait(0.45);
  EXPECT_NEAR(tree.localEulerAngles().z, 0, 0.01);
  EXPECT_FALSE(View()->isLockView);
  // One shake moves from the store to those done, 2 to 1 and 2 to 3. That unlocks index 1, and the
  // page moves there by itself.
  EXPECT_EQ(Model().CanShakeTimes(), 1);
  EXPECT_EQ(Model().HasShakeTimes(), 3);
  EXPECT_EQ(View()->unlockIndex, 1);
  EXPECT_EQ(View()->currentIndex, 1);
  // The box comes up without another tap once the shake is over.
  ASSERT_TRUE(StepUntil([&] { return BoxPage() != nullptr; }));
  EXPECT_TRUE(Logged("tree_reward_pageshow"));
  // "No thanks" comes 3 s after the box has scaled in.
  engine::GameObject* noThanks = BoxPage()->FindDeep("noThanksBtn");
  // The button is present from the start but scaled to 0, so its scale and not its active state
  // tells whether the player can see it.
  EXPECT_EQ(noThanks->transform().localScale().x, 0.f);
  Wait(3.8);
  EXPECT_EQ(noThanks->transform().localScale().x, 1.f);
  DocsShot(engine, "sdk-christmas-box");

  // Read before the tap, since the video's reward is credited on the server before the pop-up
  // reports it.
  const double coins = Balance("coin");
  Tap(BoxPage(), "boxBtn");
  EXPECT_TRUE(Logged("tree_reward_click"));
  // The longer limit leaves time for the video to play; the box closes once it is through.
  ASSERT_TRUE(StepUntil([&] { return BoxPage() == nullptr; }, 2000));
  ASSERT_TRUE(StepUntil([&] { return Logged(R"(reward_get, 属性：{"pageName":"tree_reward"})"); }));
  EXPECT_EQ(sdk::QXRewardView::rewardCoins, 80);
  // The same 80 coins must show in the pop-up and arrive in the balance, and this reward offers no
  // doubling.
  EXPECT_FALSE(sdk::QXRewardView::isCanDouble);
  EXPECT_EQ(Balance("coin"), coins + 80);
}

TEST_F(QXChristmasTaskTest, AVideoUnlocksTheTreeOnScreen) {
  ASSERT_TRUE(OpenTree());
  Tap(TreePage(), "nextBtn");
  ASSERT_TRUE(Active("videoBtn"));
  Tap(TreePage(), "videoBtn");
  EXPECT_TRUE(Logged("tree_unlock_click"));
  // The video raises the shakes done from 0 straight to the tree's own 3, as if they had been
  // shaken. The button for shaking then takes the place of the video button, and the lock goes.
  ASSERT_TRUE(StepUntil([&] { return Model().HasShakeTimes() == 3; }, 2000));
  EXPECT_EQ(View()->unlockIndex, 1);
  EXPECT_TRUE(Active("shakeBtn"));
  EXPECT_FALSE(Active("videoBtn"));
  EXPECT_FALSE(TreePage()->FindDeep("Tree1")->Find("lock")->activeSelf());
}

// The icon: shown by the switch with "tree_icon_show", badge while shakes wait, out after a tap until a new shake.
TEST_F(QXChristmasTaskTest, IconBadgeFollowsTheShakesUntilTapped) {
  // The icon is built by hand, with the child names the entrance works with. The children must be
  // there before the entrance is added, since it shows and reports the icon as soon as it is
  // added, with no frame stepped.
  auto* icon = engine::GameObject::Create("Christmas");
  auto* btn = engine::GameObject::Create("Btn");
  btn->SetParent(icon);
  auto* light = engine::GameObject::Create("light");
  light->SetParent(icon);
  light->AddComponent<engine::Animation>()->AddClip("light", engine::AnimationClip{});
  light->SetActive(false);
  auto* badge = engine::GameObject::Create("new");
  badge->SetParent(icon);
  badge->SetActive(false);
  // Lit means all three together: the light is on, its animation plays and the badge shows.
  auto lit = [&] { return light->activeSelf() && light->GetComponent<engine::Animation>()->IsPlaying("light") && badge->activeSelf(); };

  Model().SetCanShakeTimes(0);
  auto* entrance = icon->AddComponent<QXChristmasTaskEntrance>();
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_TRUE(Logged("tree_icon_show"));
  EXPECT_FALSE(lit());
  // A new shake lights it; a tap opens the tree and puts it out; the next shake lights it again.
  Model().SetLevel(1);
  Model().AddChristmasTaskLevel();
  EXPECT_TRUE(lit());
  // The test puts no Button on this object, so the component found here must come from the
  // entrance.
  btn->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(Logged("tree_icon_click"));
  EXPECT_FALSE(lit());
  ASSERT_TRUE(StepUntil([&] { return TreePage() != nullptr; }));
  // The shake is still unused, but a plain refresh must not light the icon again after the tap;
  // only a new shake does.
  entrance->FlushUI();
  EXPECT_FALSE(lit());
  Model().SetLevel(1);  // the page's fetch stored the server's 5
  Model().AddChristmasTaskLevel();
  EXPECT_TRUE(lit());
  // Switch off: hidden at the next refresh.
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.christmas = 0;
  // Changing the switch alone leaves the icon as it is; the static refresh reaches the entrances
  // on screen and hides it.
  QXChristmasTaskEntrance::FlushAll();
  EXPECT_FALSE(icon->activeSelf());
  // The icon has no parent and no fixture owns it, so the test removes it itself.
  icon->Destroy();
}

}  // namespace
