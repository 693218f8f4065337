/*
 * Covers the offer wall's screens: the rules for card rows, badge and pop-up as plain functions,
 * then the whole page in the engine against a test server. A page test logs in, prepares the
 * server with Control or Progress, opens the wall and then works through taps and focus changes.
 * The server has to be prepared before OpenWall or a reload, since the page shows what its last
 * request brought. Claims, reloads and the guide share state through the view's flags, the model
 * singletons and stored keys. Tests that are not about the guide mark it as shown first, so that
 * it does not cover the page.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/malls/QXGuideView_IntegralWall.h"
#include "reward_sdk/extensions/malls/QXIntegralWallHomeModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallItem.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallRuleModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallTips.h"
#include "reward_sdk/extensions/malls/QXIntegralWallView.h"
#include "tests/reward_sdk/core/DocsShot.h"
#include "tests/reward_sdk/extensions/OpsPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using State = QXIntegralWallItem::State;

namespace {

// The levels are the goal and the current level is the progress towards it, so Task("level", 10,
// 4) shows as 4/10. A non-zero last argument marks the reward as taken.
QXIntegralItemTask Task(const char* code, int levels, int current, int taked = 0) {
  QXIntegralItemTask t;
  t.gameCode = code;
  t.levels = levels;
  t.currentLevel = current;
  t.taked = taked;
  return t;
}

// The install type decides how the install row is read. With 0 it offers Install and shows 0/1
// whatever progress is stored. With 2 it gets no row but counts as taken. With 1 it follows its
// progress like any task. Progress is cut at the goal, so 12 of 10 shows 10/10, and a taken row
// shows full even from 3 of 10. The card hides once the taken number reaches the number of tasks,
// hidden installs included.
TEST(IntegralWallCard, RowsByInstallStateTakenAndProgress) {
  struct Case {
    const char* name;
    int invitedType;
    std::vector<QXIntegralItemTask> tasks;
    std::vector<std::pair<State, std::string>> rows;
    int taked;
    bool hidden;
  } cases[] = {
      {"install open", 0, {Task("install", 1, 1), Task("level", 10, 4)},
       {{State::Install, "0/1"}, {State::GO, "4/10"}}, 0, false},
      {"install done and hidden", 2, {Task("install", 1, 0), Task("level", 10, 10)}, {{State::Claim, "10/10"}}, 1, false},
      {"installed: a task like any", 1, {Task("install", 1, 1), Task("level", 10, 12)},
       {{State::Claim, "1/1"}, {State::Claim, "10/10"}}, 0, false},
      {"installed but not reported", 1, {Task("install", 1, 0)}, {{State::GO, "0/1"}}, 0, false},
      {"taken rows count as done", 1, {Task("install", 1, 1, 1), Task("level", 10, 3, 1)},
       {{State::Received, "1/1"}, {State::Received, "10/10"}}, 2, true},
      {"only an install counted as done", 2, {Task("install", 1, 0)}, {}, 1, true},
  };
  for (const auto& c : cases) {
    QXIntegralItem game;
    game.invitedType = c.invitedType;
    game.tasks = c.tasks;
    auto plan = QXIntegralWallItem::PlanOf(game);
    std::vector<std::pair<State, std::string>> rows;
    for (const auto& r : plan.rows) rows.emplace_back(r.state, r.progress);
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(plan.takedNumber, c.taked) << c.name;
    EXPECT_EQ(plan.hidden, c.hidden) << c.name;
  }
}

// The minimum itself is enough: 1 of 1 opens and 0.99 of 1 does not. With a minimum of 0 an empty
// balance opens too.
TEST(IntegralWallCashBlock, WithdrawOpensFromTheMinimum) {
  struct Case {
    double amount, minAmount;
    bool open;
  } cases[] = {{0, 1, false}, {0.99, 1, false}, {1, 1, true}, {3.5, 1, true}, {0, 0, true}};
  for (const auto& c : cases) {
    QXIntegralWallConfig config;
    config.amount = c.amount;
    config.minAmount = c.minAmount;
    EXPECT_EQ(QXIntegralWallView::CanWithdraw(config), c.open) << c.amount << " of " << c.minAmount;
  }
}

// The tasks are left at their defaults, since the badge scan looks at how many there are and not
// at what they hold.
QXIntegralItem Game(const std::string& prdId, int index, int tasks, const std::string& homeImage = "",
                    int invitedType = 0, const std::string& pkg = "") {
  QXIntegralItem g;
  g.prdId = prdId;
  g.index = index;
  g.tasks.resize(static_cast<size_t>(tasks));
  g.homeImage = homeImage;
  g.invitedType = invitedType;
  g.pkgName = pkg;
  return g;
}

// The map carries the task count last seen for each game from one scan to the next, and the scan
// updates it in place. The link entry between the games must be passed over. Game b is missing
// from the games to promote because it has no home image. Game a leads despite the highest index,
// as it is the one not installed; d and c follow by index.
TEST(IntegralWallTips, TheBadgeLightsForNewAndChangedGamesAndPromotesUninstalledFirst) {
  std::vector<QXIntegralEntry> entries = {Game("a", 3, 2, "a.png"), QXOtherItem{}, Game("b", 1, 1),
                                          Game("c", 2, 1, "c.png", 0, "com.c.app"), Game("d", 0, 0, "d.png", 1)};
  // Knows one installed package. Game d counts as installed through its invited type instead, so
  // both ways are covered.
  auto installed = [](const std::string& pkg) { return pkg == "com.c.app"; };
  std::map<std::string, int> dic;
  auto first = QXIntegralWallTips::ScanEntries(entries, dic, installed);
  EXPECT_TRUE(first.changed);
  EXPECT_EQ(dic, (std::map<std::string, int>{{"a", 2}, {"b", 1}, {"c", 1}, {"d", 0}}));
  std::vector<std::string> order;
  for (const auto& g : first.promotable) order.push_back(g.prdId);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "d", "c"}));  // invited d (0) and installed c (2) go last
  // The same entries against the map just filled: no new game and no changed count, so the badge
  // stays off.
  EXPECT_FALSE(QXIntegralWallTips::ScanEntries(entries, dic, installed).changed);
  // Entry 2 is game b. Going from one task to three is a change although the game itself is known.
  std::get<QXIntegralItem>(entries[2]).tasks.resize(3);
  EXPECT_TRUE(QXIntegralWallTips::ScanEntries(entries, dic, installed).changed);
  EXPECT_EQ(dic["b"], 3);
}

TEST(IntegralWallTips, TheHomePopUpRotationRestartsWithTheFirstGame) {
  std::vector<QXIntegralItem> list = {Game("a", 0, 1, "a"), Game("b", 1, 1, "b"), Game("c", 2, 1, "c")};
  std::vector<std::string> shown = {"b"};
  std::string picks;
  // The pick is the first game not yet in the shown list, and it is added there. From {b} this
  // gives a, then c. Now all three have been shown, so the list is emptied and the turn starts
  // again with a, then b, which also leaves {a, b} behind.
  for (int i = 0; i < 4; ++i) picks += QXIntegralWallTips::Pick(list, shown)->prdId;
  EXPECT_EQ(picks, "acab");
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(QXIntegralWallTips::Pick({}, shown), nullptr);
}

// The packed wall page against the stand-in: one partner game (install 300 coins; level task 4/10, 800 coins with
// a video) and a Quillet link.
class IntegralWallPage : public OpsPageFixture {
 protected:
  static constexpr const char* kWall = "/overseas_game_service/api/coin_wall";
  void SetUp() override {
    OpsPageFixture::SetUp();
    // The hook is static and the replacement holds this fixture. TearDown puts the old one back
    // before the fixture goes, so no later claim can reach a dead object.
    keptReward = QXIntegralWallModel::showReward;
    QXIntegralWallModel::showReward = [this](double coins) { rewards.push_back(static_cast<int>(coins)); };
  }
  void TearDown() override {
    QXIntegralWallModel::showReward = keptReward;
    OpsPageFixture::TearDown();
  }
  // The three singletons outlive a page. Without a reset a stored config or a target game would
  // carry over to the next test.
  void ResetModels() override {
    QXIntegralWallModel::ResetInstance();
    QXIntegralWallRuleModel::ResetInstance();
    QXIntegralWallHomeModel::ResetInstance();
  }
  engine::GameObject* Wall() { return Page(ExtendsSceneType::IntegralWall); }
  // Null while the wall is not open, so tests that use the result directly have to open the wall
  // first.
  QXIntegralWallView* View() { return Wall() ? Wall()->GetComponent<QXIntegralWallView>() : nullptr; }
  engine::GameObject* Guide() {
    return sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_IntegralWall);
  }
  bool Idle() { return !sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading); }
  void OpenWall() {
    // The page comes up after a request, not within this call. The assertion leaves this helper
    // alone, so a test goes on even if the wall did not open.
    QXIntegralWallModel::Instance().Show(ViewListener{});
    ASSERT_TRUE(StepUntil([&] { return Wall() != nullptr; }));
    engine.StepFrames(12);  // the 0.15 s refresh
  }
  // The game card's rows (none without the card).
  std::vector<engine::GameObject*> Rows() {
    // Finds the first game card by its instance name and looks it up afresh each time, because a
    // reload may have replaced the cards.
    engine::GameObject* card = Wall() ? Wall()->FindDeep("IntegralWallItem(Clone)") : nullptr;
    auto* item = card ? card->GetComponent<QXIntegralWallItem>() : nullptr;
    return item ? item->rows() : std::vector<engine::GameObject*>{};
  }
  std::string RowButton(size_t i) {
    auto rows = Rows();
    // A missing row gives a text no button has, so the comparison fails with a readable message
    // instead of reading past the end.
    return i < rows.size() ? Text(rows[i]->Find("btn"), "Text") : "<no row>";
  }
  void TapRow(size_t i) {
    auto rows = Rows();
    ASSERT_LT(i, rows.size());
    Tap(rows[i], "btn");
  }
  // Zero openings mark the game as installed and leave the level task at 4 of 10. Two openings
  // bring it to 4 + 2 * 3 = 10, where it can be claimed.
  void Progress(int opens) {
    Control("POST", "partner_game", {{"prdId", "10090"}, {"installed", true}, {"opens", opens}});
  }
  size_t WallRequests() { return Requests(kWall); }
  // The last extension report of that name, as "name key=value ..." ("" when none).
  std::string Reported(const std::string& name) {
    std::string out;
    // Runs through all events and overwrites the text on each match, which leaves the last one.
    // Values that are not strings are dumped as JSON, so a number such as 401 appears without
    // quotes.
    for (const auto& e : layer->events()) {
      if (e.name != name) continue;
      out = e.name;
      for (const auto& [k, v] : e.values.items()) out += " " + k + "=" + (v.is_string() ? v.get<std::string>() : v.dump());
    }
    return out;
  }

  std::function<void(double)> keptReward;
  std::vector<int> rewards;
};

TEST_F(IntegralWallPage, InstallOpensTheGameAndTheReturnReloadsTheWallWithTheRowToClaim) {
  LogIn();
  OpenWall();
  ASSERT_TRUE(Wall());
  EXPECT_EQ(RowButton(0), "Install");
  EXPECT_EQ(Text(Rows()[0], "progress"), "0/1");
  EXPECT_EQ(RowButton(1), "GO");
  EXPECT_EQ(Text(Rows()[1], "progress"), "4/10");
  EXPECT_EQ(Text(Rows()[1], "Text"), "+800");
  EXPECT_TRUE(Wall()->FindDeep("OKSpinItem(Clone)"));  // the Quillet card
  // The wall pays points by default here, so the cash block has to stay hidden.
  EXPECT_FALSE(Wall()->FindDeep("WithdrawObj")->activeSelf());
  // The guide's hand points at the first row; its Install takes the tap through the guide.
  ASSERT_TRUE(Guide());
  EXPECT_TRUE(StepUntil([&] { return Guide()->FindDeep("Hand")->activeSelf(); }, 30));
  auto* card = Wall()->FindDeep("IntegralWallItem(Clone)");
  // Read before the tap, so that the reload caused by the return can be counted alone.
  const size_t before = WallRequests();
  TapRow(0);
  // The tap that went through the guide also stored that the guide has been seen. The other tests
  // write this key themselves to start without it.
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXGuideView_IntegralWall::kShownKey, 0), 1);
  ASSERT_EQ(opened.size(), 1u);
  // An rfind from position 0 that returns 0 means "starts with". The code after bindCode= is left
  // open.
  EXPECT_EQ(opened[0].rfind("https://app.example.test/tilematch?bindCode=", 0), 0u) << opened[0];
  EXPECT_TRUE(View()->isLeave);
  // Back in the app: the wall reloads and the same card now offers the install's claim.
  ASSERT_TRUE(StepUntil([&] { return RowButton(0) == "Claim"; }));
  EXPECT_EQ(WallRequests(), before + 1);
  // The same pointer as before the reload: a card whose entry is unchanged in place is refilled
  // and not built again.
  EXPECT_EQ(Wall()->FindDeep("IntegralWallItem(Clone)"), card);
  EXPECT_TRUE(StepUntil([&] { return Guide() == nullptr; }));
  engine.StepFrames(12);
  EXPECT_EQ(Guide(), nullptr);  // once tapped through, never again

  TapRow(0);
  // A second tap that reaches the button while the claim is in flight is ignored.
  Rows()[0]->Find("btn")->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(StepUntil([&] { return RowButton(0) == "Received"; }));
  EXPECT_EQ(rewards, std::vector<int>{300});
  // Two presses, one claim request: the second must not even reach the server, where it would be
  // refused as already taken.
  EXPECT_EQ(Requests("/overseas_game_service/api/coin_wall/take"), 1u);
  EXPECT_EQ(Reported("Integral_Wall_item_claim"), "Integral_Wall_item_claim gamePrdId=10090 taskId=401");
  // The report is compared by its start, so attributes after isOpenGame may vary.
  EXPECT_EQ(Reported("Integral_Wall_item_click").rfind("Integral_Wall_item_click gameCode=install gamePrdId=10090 isOpenGame=2", 0), 0u);
  EXPECT_TRUE(Wall()->FindDeep("IntegralWallItem(Clone)")->activeSelf());  // the level task is still open
}

TEST_F(IntegralWallPage, AFailedClaimReloadsTheWallAndTheRowStaysToClaim) {
  LogIn();
  Progress(0);
  engine::KeyValueStore::SetInt(QXGuideView_IntegralWall::kShownKey, 1);
  OpenWall();
  ASSERT_EQ(RowButton(0), "Claim");
  const size_t before = WallRequests();
  // The fault answers one request. The retry further down reaches the normal server and is paid.
  Fault({{"path", "/overseas_game_service/api/coin_wall/take"}, {"code", 1}, {"msg", "busy"}});
  TapRow(0);
  // Waits for the extra wall request and for the loading view to go, since the request alone does
  // not mean that the rows have been filled again.
  ASSERT_TRUE(StepUntil([&] { return WallRequests() == before + 1 && Idle(); }));
  StepAndLand(2);
  EXPECT_EQ(RowButton(0), "Claim");
  EXPECT_TRUE(rewards.empty());
  // If the flag stayed set after a failure, the next tap would be ignored as a claim in flight.
  EXPECT_FALSE(View()->claiming);
  TapRow(0);
  ASSERT_TRUE(StepUntil([&] { return RowButton(0) == "Received"; }));
  EXPECT_EQ(rewards, std::vector<int>{300});
}

TEST_F(IntegralWallPage, FocusReturnsReloadExceptWhileAVideoIsUnderWay) {
  LogIn();
  engine::KeyValueStore::SetInt(QXGuideView_IntegralWall::kShownKey, 1);
  OpenWall();
  QXIntegralWallView* view = View();
  ASSERT_TRUE(view);
  // Plays one trip out of the app and back and returns how many wall requests it caused. The
  // action runs while the app has no focus. The result of the wait is ignored on purpose: trips
  // that must not reload have nothing to wait for and use up the whole limit.
  auto away = [&](auto whileAway) {
    const size_t before = WallRequests();
    engine::Device::NotifyFocus(false);
    whileAway();
    engine::Device::NotifyFocus(true);
    StepUntil([&] { return Idle() && WallRequests() > before; }, 60);
    StepAndLand();
    return WallRequests() - before;
  };
  EXPECT_EQ(away([] {}), 1u) << "partner app";
  // Set by hand to stand for a video in progress, whose own screen takes the focus away and gives
  // it back in the same way as a partner app.
  view->watchAd = true;
  EXPECT_EQ(away([] {}), 0u) << "video under way";
  EXPECT_TRUE(view->watchAd);
  // Missing the reward clears the flag while the app is away, yet the return from that video must
  // still not reload. The return after it is an ordinary one again.
  EXPECT_EQ(away([&] { view->VideoMissed(); }), 0u) << "unrewarded video";
  EXPECT_FALSE(view->watchAd);
  EXPECT_EQ(away([] {}), 1u) << "the next partner app";
  // The scroll position taken at the leave is the one the rebuild returns to.
  view->ScrollRect->SetNormalizedPosition({0, 0});
  away([] {});
  engine.StepFrames(12);
  EXPECT_FLOAT_EQ(view->normalizedPosition.y, view->ScrollRect->normalizedPosition().y);
}

TEST_F(IntegralWallPage, AVideoClaimWaitsForTheRewardAndAFailedVideoClaimsNothing) {
  LogIn();
  Progress(2);  // the level task at 10 of 10
  engine::KeyValueStore::SetInt(QXGuideView_IntegralWall::kShownKey, 1);
  OpenWall();
  ASSERT_EQ(RowButton(1), "Claim");
  // No video can be had: the tap must end with both flags down and the row still on Claim, or the
  // next tap would do nothing.
  engine::Settings::Set("android.ad.fill", false);
  TapRow(1);
  engine.StepFrames(3);
  EXPECT_FALSE(View()->watchAd);
  EXPECT_FALSE(View()->claiming);
  EXPECT_EQ(RowButton(1), "Claim");
  engine::Settings::Set("android.ad.fill", true);
  TapRow(1);
  // The flag is up within the tap itself, before the video takes the focus. Otherwise the focus
  // change would be taken for a return from a partner app and would reload the wall.
  EXPECT_TRUE(View()->watchAd);
  ASSERT_TRUE(StepUntil([&] { return RowButton(1) == "Received"; }));
  EXPECT_FALSE(View()->watchAd);
  // A single 800 proves that the attempt without a video paid nothing.
  EXPECT_EQ(rewards, std::vector<int>{800});
}

TEST_F(IntegralWallPage, CashModeFliesTheClaimIntoTheCashBlock) {
  LogIn();
  // The minimum of 100 lies between the empty balance and the 300 of the install, so this one
  // claim turns the withdraw button from closed to open.
  Control("POST", "seed", {{"coinWall", {{"rewardType", 1}, {"minAmount", 100}}}});
  Progress(0);
  engine::KeyValueStore::SetInt(QXGuideView_IntegralWall::kShownKey, 1);
  OpenWall();
  engine::GameObject* block = Wall()->FindDeep("WithdrawObj");
  ASSERT_TRUE(block->activeSelf());
  auto* withdraw = Wall()->FindDeep("withdrawBtn")->GetComponent<engine::Button>();
  EXPECT_FALSE(withdraw->interactable());
  EXPECT_NE(Text(Wall(), "CanWithdrawTxt").find(":<color=#069A17>"), std::string::npos);
  TapRow(0);
  ASSERT_TRUE(StepUntil([&] { return RowButton(0) == "Received"; }));
  EXPECT_EQ(Text(Wall(), "takeText").rfind("+", 0), 0u);
  // The flying text is emptied when it lands, and the cash block is read after that, once the new
  // sum is in it.
  ASSERT_TRUE(StepUntil([&] { return Text(Wall(), "takeText").empty(); }));
  EXPECT_NE(Text(Wall(), "CanWithdrawTxt").find("300"), std::string::npos) << Text(Wall(), "CanWithdrawTxt");
  EXPECT_TRUE(withdraw->interactable());
  EXPECT_DOUBLE_EQ(QXIntegralWallModel::Instance().integralWallConfig->amount, 300);
  // Cash has its own display. A call of the points hook here would announce the same reward a
  // second time.
  EXPECT_TRUE(rewards.empty());
}

TEST_F(IntegralWallPage, AnOtherEntryFirstIsReplacedByPositionAndTheGuideFindsTheGameRow) {
  LogIn();
  // Index 0 puts the link ahead of the game, which makes the first card one without any task rows.
  Control("POST", "seed",
          {{"coinWall", {{"otherCoinWallItems", {{{"index", 0}, {"image", ""},
                                                  {"type", "Quillet"}, {"url", "https://quillet.example.test/p?data=5&a=7"}}}}}}});
  OpenWall();
  engine::GameObject* content = View()->GameItemContent.get();
  // The two cards come after another child, so the first card is child 1 and the second is child
  // 2.
  ASSERT_EQ(content->childCount(), 3u);
  EXPECT_NE(content->child(1)->name().find("OKSpin"), std::string::npos);
  ASSERT_TRUE(Guide());
  // The hand has to pass over the link card and find the first row of the game behind it.
  EXPECT_TRUE(StepUntil([&] { return Guide()->FindDeep("Hand")->activeSelf(); }, 30));
  Tap(Guide(), "Mask");
  EXPECT_EQ(Guide(), nullptr);

  Tap(content->child(1), "banner");
  EXPECT_EQ(opened.back(), "https://quillet.example.test/p?data=5&a=7");
  EXPECT_EQ(Reported("Integral_Wall_Other_click"), "Integral_Wall_Other_click a_id=7 bannerType=Quillet showPos=offerwall");

  // The link entry moves behind the game: from the first mismatch on the cards are made anew.
  engine::Ref<engine::GameObject> quillet(content->child(1));
  Control("POST", "seed", {{"coinWall", {{"otherCoinWallItems", {{{"index", 3}, {"type", "Quillet"}, {"url", "file:///etc/passwd"}}}}}}});
  View()->Reload();
  ASSERT_TRUE(StepUntil([&] { return !quillet; }, 120));
  engine.StepFrames(2);
  ASSERT_EQ(content->childCount(), 3u);
  EXPECT_NE(content->child(1)->name().find("IntegralWallItem"), std::string::npos);
  Tap(content->child(2), "banner");
  // The one opened link is still the one from the earlier tap: the file address is refused and
  // logged, not handed to the system.
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(Logged("offer wall: link refused: file:///etc/passwd"));
}

TEST_F(IntegralWallPage, TheHomePopUpOpensTheWallAtItsGameOncePerRun) {
  LogIn();
  engine::KeyValueStore::SetInt("install_day_of_year", 400);  // never today
  engine::KeyValueStore::SetInt(QXGuideView_IntegralWall::kShownKey, 1);
  // The least an icon needs here: an object with a child named "new", switched off so that
  // lighting it can be seen.
  engine::GameObject* icon = engine::GameObject::Create("Icon");
  engine::GameObject::Create("new", icon)->SetActive(false);
  QXIntegralWallTips tips;
  tips.Refresh(*icon);
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::IntegralWallHome) != nullptr; }));
  DocsShot(engine, "sdk-offer-wall-home");
  EXPECT_TRUE(icon->FindDeep("new")->activeSelf());
  // The game is stored as shown when its pop-up appears, not when the pop-up is tapped.
  EXPECT_EQ(engine::KeyValueStore::GetString(QXIntegralWallTips::kShowListKey, ""), R"(["10090"])");
  tips.Acknowledge(*icon);
  EXPECT_FALSE(icon->FindDeep("new")->activeSelf());
  // Acknowledging stores the task count of each game. Game 10090 has two tasks, the install and
  // the level, so a later scan compares against 2.
  EXPECT_EQ(engine::KeyValueStore::GetString(QXIntegralWallTips::kConfigKey, ""), R"({"10090":2})");

  Tap(Page(ExtendsSceneType::IntegralWallHome), "open");
  EXPECT_EQ(QXIntegralWallModel::Instance().targetPrdid, "10090");
  ASSERT_TRUE(StepUntil([&] { return Wall() != nullptr; }));
  engine.StepFrames(12);
  // The wall has used up its target by now, so a later opening does not jump to this game again.
  EXPECT_EQ(QXIntegralWallModel::Instance().targetPrdid, "");
  EXPECT_EQ(Page(ExtendsSceneType::IntegralWallHome), nullptr);

  // A second refresh in the run lights nothing new and offers no second pop-up.
  QXIntegralWallTips again;
  // Takes over the counts already seen, as a second Refresh would find nothing new. The missing
  // pop-up then shows that the limit of one per run does not sit in the tips object, which is a
  // fresh one.
  again.itemDic = tips.itemDic;
  again.Refresh(*icon);
  engine.StepFrames(30);
  EXPECT_EQ(Page(ExtendsSceneType::IntegralWallHome), nullptr);
  // The icon was created outside the pages, so the test removes it itself.
  icon->Destroy();
}

TEST_F(IntegralWallPage, OpeningAtATargetScrollsToItsCardOnce) {
  LogIn();
  // Four cards make the list taller than the viewport, so that the third can be reached by
  // scrolling alone.
  nlohmann::json games = nlohmann::json::array();
  for (int i = 1; i <= 4; ++i)
    games.push_back({{"index", i}, {"id", 40 + i}, {"prdId", "g" + std::to_string(i)}, {"pkgName", "com.example.g"},
                     {"clsName", "com.example.g.Main"}, {"oneLinkUrl", "https://app.example.test/g"},
                     {"tasks", {{{"id", 400 + i}, {"gameCode", "level"}, {"title", "Reach level 5"}, {"levels", 5}}}}});
  Control("POST", "seed", {{"coinWall", {{"items", games}, {"otherCoinWallItems", nlohmann::json::array()}}}});
  engine::KeyValueStore::SetInt(QXGuideView_IntegralWall::kShownKey, 1);
  QXIntegralWallModel::Instance().Show("g3");
  ASSERT_TRUE(StepUntil([&] { return Wall() != nullptr; }));
  engine.StepFrames(45);
  EXPECT_EQ(QXIntegralWallModel::Instance().targetPrdid, "");
  engine::GameObject* content = View()->GameItemContent.get();
  engine::GameObject* viewport = Wall()->FindDeep("Viewport");
  // The cards start at child 1, which makes child 3 the card of g3.
  engine::GameObject* third = content->child(3);
  // Corners 0 and 2 lie diagonally opposite, so the mean of their heights is the centre of the
  // card. The viewport's limits go through min and max, so the check does not depend on which
  // corner is the upper one.
  const auto view = viewport->transform().GetWorldCorners(), card = third->transform().GetWorldCorners();
  const float centre = (card[0].y + card[2].y) / 2;
  EXPECT_GT(content->transform().anchoredPosition().y, 0);
  EXPECT_GT(centre, std::min(view[0].y, view[2].y)) << "the card is in the viewport";
  EXPECT_LT(centre, std::max(view[0].y, view[2].y));
  // A reload keeps the list where it is: the target is spent.
  const float y = content->transform().anchoredPosition().y;
  View()->Reload();
  engine.StepFrames(45);
  EXPECT_FLOAT_EQ(content->transform().anchoredPosition().y, y);
}

TEST_F(IntegralWallPage, TheHelpButtonOpensTheRules) {
  LogIn();
  engine::KeyValueStore::SetInt(QXGuideView_IntegralWall::kShownKey, 1);
  OpenWall();
  Tap(Wall(), "helpBtn");
  engine::GameObject* rules = Page(ExtendsSceneType::IntegralWallRule);
  // The page may come up some frames after the tap. The condition stores the pointer as it polls,
  // so that "rules" holds the page once the wait succeeds.
  ASSERT_TRUE(StepUntil([&] { return (rules = Page(ExtendsSceneType::IntegralWallRule)) != nullptr; }));
  EXPECT_EQ(Text(rules, "des0"), "1.Install and play the games listed to complete their tasks.");
  EXPECT_EQ(Text(rules, "des1"), "2.Rewards are added once a task has been verified.");
  Tap(rules, "close");
  engine.StepFrames(1);
  EXPECT_EQ(Page(ExtendsSceneType::IntegralWallRule), nullptr);
}

}  // namespace
