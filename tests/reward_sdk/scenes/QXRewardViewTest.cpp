#include "tests/reward_sdk/scenes/RewardFixture.h"

#include "reward_sdk/core/scene_models/SceneModels.h"

using sdk::QXRewardView;

namespace {

sdk::ViewModelBase& Model(const std::string& scene) {
  if (scene == "Slot") return sdk::SlotModel::Instance();
  if (scene == "ScratchCard") return sdk::ScratchCardModel::Instance();
  if (scene == "BubbleBox") return sdk::BubbleModel::Instance();
  if (scene == "FloatBox") return sdk::FloatModel::Instance();
  if (scene == "PopupBox") return sdk::PopupBoxModel::Instance();
  return sdk::OfflineBoxModel::Instance();
}

const char* kScenes[] = {"Slot", "ScratchCard", "BubbleBox", "FloatBox", "PopupBox", "OfflineBox"};

}  // namespace

// The ad-rebate opener, with and without its video: the page opens and "reward_get" is reported only for coins
// above 0; the counters of the slot and the scratch card move without a video, those of the boxes after one.
TEST_F(RewardFixture, AdRebateOpenersByVideoAndReply) {
  struct Case {
    const char* placement;
    bool video;
    double addCoin;
    const char* counted;  // the scene whose count and show time move, or ""
  };
  const Case cases[] = {
      {"Slot", false, 50, "Slot"},          {"ScratchCard", false, 5, "ScratchCard"},
      {"Slot", false, 0, ""},               {"BubbleBox", false, 5, ""},
      {"BubbleBox", true, 5, "BubbleBox"},  {"OfflineBox", true, 7, "OfflineBox"},
      {"PopupBox", true, 0, ""},            {"Slot", true, 5, ""},
      {"NewLuckyWheel", true, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.placement) + (c.video ? " video " : " ") + std::to_string(c.addCoin));
    for (const char* s : kScenes) Model(s).SetCurrentLevel(0), Model(s).lastShowTime.reset();
    size_t plays = Plays(), gets = Count("reward_get");
    QXRewardView::ShowView(c.placement, c.video, false);
    if (c.video) {
      ASSERT_EQ(Plays(), plays + 1);
      EXPECT_EQ(PlayPlacement(plays), c.placement);
      EXPECT_TRUE(SentTo("/api/ad_rebate/finished").empty()) << "asked for after the video";
      AdReplies(plays, {"playFinish", "close"});
    }
    Rebate(c.addCoin);
    bool paid = c.addCoin > 0;
    EXPECT_EQ(RewardPage() != nullptr, paid);
    EXPECT_EQ(Count("reward_get"), gets + (paid ? 1 : 0));
    for (const char* s : kScenes) {
      bool counted = std::string(s) == c.counted;
      EXPECT_EQ(Model(s).currentLevel(), counted ? 1 : 0) << s;
      EXPECT_EQ(Model(s).lastShowTime.has_value(), counted) << s;
    }
    if (auto* page = RewardPage()) {
      ASSERT_TRUE(TapPath(page, "Root/Panel/claimBtn"));
    }
    EXPECT_EQ(RewardPage(), nullptr);
    sent.clear();
  }
}

// A video closed before its reward, or one that fails to load, asks for nothing and opens nothing.
TEST_F(RewardFixture, UnfinishedVideoFetchesNothing) {
  QXRewardView::ShowView("BubbleBox", true, false);
  AdReplies(0, {"close"});
  QXRewardView::ShowView("BubbleBox", true, false);
  AdReplies(1, {"loadFail"});
  EXPECT_TRUE(SentTo("/api/ad_rebate/finished").empty());
  EXPECT_EQ(RewardPage(), nullptr);
}

// The coin line and the close pay NewWheel_Reward(0) x the wheel's rate, shown x 10000, whatever the server's
// coins; before any rate is stored it reads 1.
TEST_F(RewardFixture, CoinLineIgnoresTheServersAmount) {
  struct Case {
    double addCoin;
    double rate;  // 0: none stored
    const char* shown;
    double paid;
  };
  const Case cases[] = {{1, 0, "2M", 200}, {999, 0, "2M", 200}, {5, 2.5, "5M", 500}, {5, 0.01, "20K", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    engine::KeyValueStore::DeleteKey("rate");
    if (c.rate > 0) Data::Setrate(c.rate);
    flights.clear();
    QXRewardView::ShowView(c.addCoin, 0, false, "NewLuckyWheel");
    engine.StepFrames(1);
    engine::GameObject* page = RewardPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page, "Root/Panel/Lines/balanceContent/balanceTxt"), c.shown);
    EXPECT_TRUE(Active(page, "Root/Panel/Lines/balanceContent"));
    EXPECT_FALSE(Active(page, "Root/Panel/Lines/bonusContent"));
    EXPECT_FALSE(Active(page, "Root/Panel/Lines/moneyContent"));
    EXPECT_TRUE(Active(page, "Root/Panel/claimBtn"));
    EXPECT_FALSE(Active(page, "Root/Panel/doubleBtn"));
    ASSERT_TRUE(TapPath(page, "Root/Panel/claimBtn"));
    EXPECT_EQ(flights, std::vector<double>{c.paid});
  }
}

// Bonus-only and cash-only pages have no coin line and still fly 0; the cash line carries the account's symbol
// and its claim starts one cash-out with the request.
TEST_F(RewardFixture, BonusAndCashLinesFlyZeroCoins) {
  QXRewardView::ShowView(0, 1.5, false, "GuessColor");
  engine.StepFrames(1);
  engine::GameObject* page = RewardPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Active(page, "Root/Panel/Lines/balanceContent"));
  EXPECT_EQ(Shown(page, "Root/Panel/Lines/bonusContent/bonusTxt"), "1.5");
  ASSERT_TRUE(TapPath(page, "Root/Panel/claimBtn"));
  EXPECT_EQ(flights, std::vector<double>{0});

  sdk::FrameConst::loginInfo->accountDto.symbol = "€";
  auto cash = Request(0.5);
  QXRewardView::ShowView(cash, false);
  engine.StepFrames(1);
  page = RewardPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Active(page, "Root/Panel/Lines/balanceContent"));
  EXPECT_TRUE(Active(page, "Root/Panel/Lines/moneyContent"));
  EXPECT_EQ(Shown(page, "Root/Panel/Lines/moneyContent/moneyTxt"), "€0.5");
  ASSERT_TRUE(TapPath(page, "Root/Panel/claimBtn"));
  EXPECT_EQ(flights, (std::vector<double>{0, 0}));
  engine::GameObject* withdraw = CommonView(sdk::SceneCommonType::Withdraw);
  ASSERT_NE(withdraw, nullptr) << "the EUR player's cash-out is the e-mail view";
  EXPECT_EQ(QXRewardView::withdrawInfo, nullptr);
}

// A double pays through the page's own rule: the coin line keeps its amount, the bonus line shows the sum, the
// claim replaces close and double; the claim then flies the coins twice, starts one cash-out and releases the
// native ad once per request.
TEST_F(RewardFixture, DoubleThenClaimFliesTwiceAndCashesOutOnce) {
  QXRewardView::withdrawInfo = Request(0.5);
  QXRewardView::ShowView(3, 1, true, "NewLuckyWheel");
  engine.StepFrames(1);
  engine::GameObject* page = RewardPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Active(page, "Root/Panel/claimBtn"));
  EXPECT_TRUE(Active(page, "Root/Panel/closeBtn"));
  EXPECT_TRUE(Active(page, "Root/Panel/doubleBtn"));
  EXPECT_EQ(NativeShows(), 1u);
  EXPECT_EQ(page->Find("Root")->transform().offsetMin(), (engine::Vec2{0, 150})) << "raised while the native ad shows";
  std::string coins = Shown(page, "Root/Panel/Lines/balanceContent/balanceTxt");

  ASSERT_TRUE(TapPath(page, "Root/Panel/doubleBtn"));
  ASSERT_EQ(Plays(), 1u);
  EXPECT_EQ(PlayPlacement(0), "NewLuckyWheel");
  AdReplies(0, {"rewardFinish", "close"});
  Rebate(10, 2);
  EXPECT_EQ(Count("reward_double_get"), 1u);
  EXPECT_EQ(Shown(page, "Root/Panel/Lines/balanceContent/balanceTxt"), coins);
  EXPECT_EQ(Shown(page, "Root/Panel/Lines/bonusContent/bonusTxt"), "3");
  EXPECT_TRUE(Active(page, "Root/Panel/claimBtn"));
  EXPECT_FALSE(Active(page, "Root/Panel/closeBtn"));
  EXPECT_FALSE(Active(page, "Root/Panel/doubleBtn"));
  EXPECT_EQ(NativeShows(), 2u);
  EXPECT_EQ(NativeEntrances("QXRewardView"), 2);

  ASSERT_TRUE(TapPath(page, "Root/Panel/claimBtn"));
  EXPECT_EQ(flights, (std::vector<double>{200, 200}));
  EXPECT_EQ(RewardPage(), nullptr);
  EXPECT_NE(CommonView(sdk::SceneCommonType::Withdraw), nullptr);
  EXPECT_EQ(NativeEntrances("QXRewardView"), 0) << "each request released once";
  EXPECT_EQ(QXRewardView::rewardCoins, 0);
  EXPECT_EQ(QXRewardView::rewardBonus, 0);
}

// A double whose video is not finished, or whose reply pays nothing, leaves the page and its offer as they were.
TEST_F(RewardFixture, FailedOrZeroDoubleChangesNothing) {
  QXRewardView::ShowView(3, 0, true, "Slot");
  engine.StepFrames(1);
  engine::GameObject* page = RewardPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(TapPath(page, "Root/Panel/doubleBtn"));
  AdReplies(0, {"close"});
  EXPECT_TRUE(SentTo("/api/ad_rebate/finished").empty());
  ASSERT_TRUE(TapPath(page, "Root/Panel/doubleBtn"));
  AdReplies(1, {"playFinish", "close"});
  Rebate(0);
  EXPECT_TRUE(Active(page, "Root/Panel/doubleBtn"));
  EXPECT_TRUE(Active(page, "Root/Panel/closeBtn"));
  EXPECT_EQ(Count("reward_double_get"), 0u);
  ASSERT_TRUE(TapPath(page, "Root/Panel/closeBtn"));
  EXPECT_EQ(flights, std::vector<double>{200});
}

// A double at a box placement moves that box's show time but not its daily count.
TEST_F(RewardFixture, DoubleAtABoxMovesItsShowTimeOnly) {
  QXRewardView::ShowView(3, 0, true, "FloatBox");
  engine.StepFrames(1);
  ASSERT_TRUE(TapPath(RewardPage(), "Root/Panel/doubleBtn"));
  AdReplies(0, {"playFinish", "close"});
  Rebate(4);
  EXPECT_TRUE(sdk::FloatModel::Instance().lastShowTime.has_value());
  EXPECT_EQ(sdk::FloatModel::Instance().currentLevel(), 0);
}

// The Christmas reward runs rewardFinish whatever the reply pays, and its page never offers a double.
TEST_F(RewardFixture, ChristmasRunsItsFinishOnAZeroReply) {
  for (double addCoin : {0.0, 8.0}) {
    SCOPED_TRACE(addCoin);
    size_t play = Plays();
    int finished = 0;
    QXRewardView::ShowChristmasReward([&] { ++finished; });
    EXPECT_EQ(PlayPlacement(play), "tree_reward");
    AdReplies(play, {"playFinish", "close"});
    auto posts = SentTo("/api/ad_rebate/finished");
    ASSERT_FALSE(posts.empty());
    EXPECT_NE(sent[posts.back()].request.body.find("christmas"), std::string::npos);
    Rebate(addCoin);
    EXPECT_EQ(finished, 1);
    engine::GameObject* page = RewardPage();
    EXPECT_EQ(page != nullptr, addCoin > 0);
    if (page) {
      EXPECT_FALSE(Active(page, "Root/Panel/doubleBtn"));
      ASSERT_TRUE(TapPath(page, "Root/Panel/claimBtn"));
    }
  }
}

// An opener while the page is open waits: the open page keeps its reward, the second opens when it closes, and
// each close pays its own coins and cash.
TEST_F(RewardFixture, SecondOpenerWaitsAndLosesNothing) {
  QXRewardView::ShowView(3, 0, false, "Slot");
  engine.StepFrames(1);
  engine::GameObject* first = RewardPage();
  ASSERT_NE(first, nullptr);
  QXRewardView::ShowView(Request(0.5), false);
  EXPECT_EQ(QXRewardView::WaitingCount(), 1u);
  EXPECT_EQ(QXRewardView::withdrawInfo, nullptr) << "the open page's pending reward is not replaced";
  ASSERT_TRUE(TapPath(first, "Root/Panel/claimBtn"));
  EXPECT_EQ(flights, std::vector<double>{200});
  EXPECT_EQ(CommonView(sdk::SceneCommonType::Withdraw), nullptr) << "the first page had no cash";
  engine.StepFrames(1);
  engine::GameObject* second = RewardPage();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(Active(second, "Root/Panel/Lines/balanceContent"));
  EXPECT_EQ(Shown(second, "Root/Panel/Lines/moneyContent/moneyTxt"), "0.5");
  ASSERT_TRUE(TapPath(second, "Root/Panel/claimBtn"));
  EXPECT_EQ(flights, (std::vector<double>{200, 0}));
  EXPECT_NE(CommonView(sdk::SceneCommonType::Withdraw), nullptr);
  EXPECT_EQ(QXRewardView::WaitingCount(), 0u);
}
