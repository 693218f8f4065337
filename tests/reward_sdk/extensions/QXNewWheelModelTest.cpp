#include "tests/reward_sdk/extensions/NewWheelFixture.h"

#include "reward_sdk/core/player/PlayerInfo.h"

using ext::QXNewWheelModel;

namespace {

// Runs the show rules once per attempt, the clock advancing between attempts, and writes "y" or "n".
std::string Attempts(QXNewWheelModel& model, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += model.IsTimeToShow() ? 'y' : 'n';
  return out;
}

}  // namespace

// The show rules: the first-times count opens on its attempt, the lock count holds between openings, and the
// spacing counts from the last close; the day's cap refuses without counting.
TEST_F(NewWheelFixture, ShowRulesCountAttempts) {
  struct Case {
    int firstTimes, lockTimes;
    const char* expected;
  };
  for (Case c : {Case{3, 5, "nnynnnny"}, Case{5, 2, "ny"}, Case{0, 0, "yyyy"}}) {
    QXNewWheelModel::ResetInstance();
    auto& model = QXNewWheelModel::Instance();
    model.SceneConfig = std::make_shared<sdk::QXGameSceneConfig>(QXNewWheelModel::DefaultRules());
    model.SceneConfig->firstTimes = c.firstTimes, model.SceneConfig->lockTimes = c.lockTimes;
    EXPECT_EQ(Attempts(model, static_cast<int>(std::string(c.expected).size())), c.expected)
        << c.firstTimes << "," << c.lockTimes;
  }

  QXNewWheelModel::ResetInstance();
  auto& model = QXNewWheelModel::Instance();
  model.SceneConfig = std::make_shared<sdk::QXGameSceneConfig>(QXNewWheelModel::DefaultRules());
  model.SceneConfig->lockInterval = 60;
  EXPECT_TRUE(model.IsTimeToShow()) << "never closed: no spacing to wait for";
  model.lastShowTime = local;
  AdvanceLocal(30);
  EXPECT_FALSE(model.IsTimeToShow());
  EXPECT_TRUE(Logged("距离上次出现时间"));
  AdvanceLocal(31);
  EXPECT_TRUE(model.IsTimeToShow());

  model.SceneConfig->levelMaxPerDay = 3;
  model.SetCurrentLevel(3);
  int first = model._firstOpenTimes, open = model._OpenTimes;
  EXPECT_FALSE(model.IsTimeToShow());
  EXPECT_EQ(model._firstOpenTimes, first);
  EXPECT_EQ(model._OpenTimes, open);
  EXPECT_TRUE(Logged("已达到单日可以上限"));
  model.SetCurrentLevel(0);
  EXPECT_TRUE(model.IsTimeToShow()) << "after the new day's reset";
}

// Without LuckyWheel rules from the server the wheel opens after every board, one spin a page.
TEST_F(NewWheelFixture, DefaultRulesOpenEveryBoard) {
  engine::KeyValueStore::SetInt("had_show_GuideView_NewWheel", 1);
  for (int board = 0; board < 3; ++board) {
    SCOPED_TRACE(board);
    engine::GameObject* page = OpenWheel(Slices(6), R"({"code":0,"data":{}})");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(View()->levelMaxPerRound, 1);
    RunSeconds(3.6);
    ASSERT_TRUE(TapPath(page, "Root/backBtn"));
    EXPECT_EQ(Page(), nullptr);
    AdvanceLocal(40);  // the next board
  }
}

// Every refusal and failed request ends in OnFail(""): the enter-SDK configuration, the wheel's configuration
// (code, transport, no slices), a page already open, the switch off.
TEST_F(NewWheelFixture, FailedConfigurationsRefuseTheShow) {
  auto& model = QXNewWheelModel::Instance();
  model.Show(Listener("enter"));
  engine.StepFrames(1);
  Reply("/api/game/enter_sdk", "", 500, "HTTP 500");
  engine.StepFrames(1);
  EXPECT_EQ(journal.back(), "enter:fail()");
  EXPECT_TRUE(SentTo("/api/ad_rebate/wheel_info").empty()) << "no configuration, no further step";

  for (const char* reply : {R"({"code":3,"msg":"off"})", R"({"code":0,"data":{"wheelRewards":[],"id":1}})"}) {
    journal.clear();
    EXPECT_EQ(OpenWheel(reply), nullptr) << reply;
    EXPECT_EQ(journal.back(), "wheel:fail()") << reply;
  }
  EXPECT_FALSE(model.ItemConfig.has_value());

  ASSERT_NE(OpenWheel(), nullptr);
  auto again = Listener("again");
  model.Show(again);
  EXPECT_EQ(journal.back(), "again:fail()");
  EXPECT_NE(model.listener, again) << "a refusal keeps the stored listener";
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.new_lucky_wheel = 0;
  model.Show(Listener("off"));
  EXPECT_EQ(journal.back(), "off:fail()");
}

// A spin refused with code 1 reports ad_rebate as unsuccessful and fails with the message; a reply with cash but
// no coins publishes no balance and goes to success.
TEST_F(NewWheelFixture, SpinReplies) {
  auto& model = QXNewWheelModel::Instance();
  int published = 0;
  int hook = sdk::PlayerInfo::scoreSyncListener.AddListener([&](double, double) { ++published; });
  std::string failed;
  std::optional<ext::QXNewWheelReward> won;
  model.ReqFinished([&](const ext::QXNewWheelReward& r) { won = r; }, [&](const std::string& m) { failed = m; });
  auto sentAt = SentTo("/api/ad_rebate/finished");
  ASSERT_EQ(sentAt.size(), 1u);
  EXPECT_EQ(sent[sentAt[0]].request.method, "POST");
  EXPECT_EQ(sent[sentAt[0]].request.body, R"({"data":{"gameCode":"new_lucky_wheel"}})");
  Reply("/api/ad_rebate/finished", R"({"code":1,"msg":"no spins left today"})");
  engine.StepFrames(1);
  EXPECT_EQ(failed, "no spins left today");
  ASSERT_EQ(Count("ad_rebate"), 1u);
  for (const auto& [name, values] : Events()) {
    if (name == "ad_rebate") {
      EXPECT_EQ(values.value("is_successful", ""), "0");
    }
  }
  EXPECT_EQ(published, 0);

  model.ReqFinished([&](const ext::QXNewWheelReward& r) { won = r; }, [&](const std::string& m) { failed = m; });
  Spin(303, 0, 5);
  ASSERT_TRUE(won.has_value());
  EXPECT_EQ(won->withdrawAmount, 5);
  EXPECT_EQ(published, 0);
  EXPECT_EQ(Count("ad_rebate"), 1u) << "a successful spin sends none";

  model.ReqFinished([&](const ext::QXNewWheelReward& r) { won = r; }, nullptr);
  Spin(301, 50);
  EXPECT_EQ(published, 1);
  sdk::PlayerInfo::scoreSyncListener.RemoveListener(hook);
}
