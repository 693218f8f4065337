/*
 * Sends the reward requests (ad rebate, custom coin, achievements and the login state) to the
 * simulated service and checks that the reply, the service's balance and the values held on the
 * device agree. Each test starts a request, steps the engine until the callback has filled an
 * optional, and then compares. Fault makes the next matching request fail, and SetBalances changes
 * what the service holds. The balances on the device are static state, so later steps in a test
 * build on the earlier ones.
 */
#include "tests/reward_sdk/core/StandinSdkFixture.h"

#include "reward_sdk/core/coins/ScoreSysModel.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/models/AchievementModel.h"
#include "reward_sdk/core/models/AdRebateModel.h"
#include "reward_sdk/core/models/CustomCoinModel.h"
#include "platform/log/Log.h"
#include "reward_sdk/core/player/GameCoinSync.h"

using sdk::AdRebateInfo;

namespace {

class RewardRequestsTest : public StandinSdkFixture {
 protected:
  void SetUp() override {
    StandinSdkFixture::SetUp();
    sdk::EnterSDKConfigManager::ResetForTest();
    sdk::ScoreInfoSys::Reset();
    // Added before the login so that syncs caused by logging in are recorded too. Each entry is a
    // coin and bonus pair, newest last.
    sdk::PlayerInfo::scoreSyncListener.AddListener([this](double c, double b) { balances.emplace_back(c, b); });
    LogIn();
  }
  void TearDown() override {
    sdk::ScoreInfoSys::Reset();
    StandinSdkFixture::TearDown();
  }
  // Runs one rebate request to its end and returns the reply; without a game code it takes the
  // overload that has none. The callback also runs when the request fails, with zero amounts, so a
  // filled result does not by itself mean success.
  std::optional<AdRebateInfo> Rebate(const char* gameCode = nullptr) {
    std::optional<AdRebateInfo> got;
    auto finish = [&](const AdRebateInfo& info) { got = info; };
    if (gameCode)
      sdk::AdRebateModel::ReqFinished(gameCode, finish);
    else
      sdk::AdRebateModel::ReqFinished(finish);
    EXPECT_TRUE(StepUntil([&] { return got.has_value(); }));
    return got;
  }
  // Searches from the newest event back, so earlier rebates in the same test don't matter. Returns
  // an empty text when no ad_rebate event has been sent.
  std::string LastRebateFlag() {
    for (auto it = layer->events().rbegin(); it != layer->events().rend(); ++it)
      if (it->name == "ad_rebate") return it->values.value("is_successful", "");
    return "";
  }
  std::vector<std::pair<double, double>> balances;
};

}  // namespace

TEST_F(RewardRequestsTest, AdRebatePaysIntoTheBalances) {
  auto paid = Rebate();
  ASSERT_TRUE(paid);
  EXPECT_EQ(paid->addCoin, 50);
  // The player starts with 3000 coins: 50 make 3050 here, and the 80 from "christmas" make 3130
  // below.
  EXPECT_EQ(paid->coins, 3050);
  EXPECT_DOUBLE_EQ(paid->addBonus, 1000);  // the bonus in coins
  EXPECT_DOUBLE_EQ(paid->bonus, 1000);  // today's earned bonus, not the pool account (0.42 of older bonus in it)
  EXPECT_EQ(Balance("coin"), 3050);
  ASSERT_FALSE(balances.empty());
  EXPECT_EQ(balances.back().first, 3050);
  EXPECT_EQ(LastRebateFlag(), "1");

  auto christmas = Rebate("christmas");
  EXPECT_EQ(christmas->addCoin, 80);
  EXPECT_EQ(Balance("coin"), 3130);

  // A refused reply reports the failure and pays nothing; a transport failure reports nothing.
  size_t events = layer->events().size();
  // The fault holds for one request only, so the next call needs its own.
  Fault({{"path", "/overseas_game_service/api/ad_rebate/finished"}, {"code", 1}, {"msg", "limit"}});
  auto refused = Rebate();
  EXPECT_EQ(refused->addCoin, 0);
  EXPECT_EQ(refused->coins, 0);
  EXPECT_EQ(LastRebateFlag(), "0");
  EXPECT_EQ(layer->events().size(), events + 1);
  Fault({{"path", "/overseas_game_service/api/ad_rebate/finished"}, {"http_status", 500}});
  auto broken = Rebate();
  EXPECT_EQ(broken->coins, 0);
  // The condition is never true, so this just runs the engine on to the limit, giving a late event
  // time to turn up before the count is compared.
  StepUntil([] { return false; }, 3);
  EXPECT_EQ(layer->events().size(), events + 1);
  EXPECT_EQ(Balance("coin"), 3130);
}

// Total and take differ in unit: the cached balance is in plain coins, while the take hands its
// callback the amount times the display rate. The service's 150 plus 10 gives 160 in the cache,
// and the callback gets 10 x 100 = 1000.
TEST_F(RewardRequestsTest, CustomCoinTotalAndTake) {
  std::optional<double> total, added;
  sdk::CustomCoinModel::ReqTotalCoin([&](double v) { total = v; });
  ASSERT_TRUE(StepUntil([&] { return total.has_value(); }));
  EXPECT_EQ(*total, 150);
  EXPECT_EQ(sdk::MallCoinAccess::getShowRate(), 100);
  sdk::CustomCoinModel::ReqAddCoin([&](double v) { added = v; });
  ASSERT_TRUE(StepUntil([&] { return added.has_value(); }));
  EXPECT_EQ(*added, 1000);  // 10 coins at the display rate 100
  EXPECT_EQ(sdk::MallCoinAccess::getGameCoin(), 160);
  EXPECT_EQ(Balance("custom_coin"), 160);
  EXPECT_EQ(engine::KeyValueStore::GetString("QX_SDK_GAME_COIN"), "160");  // invariant text

  // A refused total still runs the callback, with 0, so the caller cannot tell it from an empty
  // balance by the value alone.
  Fault({{"path", "/overseas_game_service/api/custom_coin"}, {"code", 3}});
  total.reset();
  sdk::CustomCoinModel::ReqTotalCoin([&](double v) { total = v; });
  ASSERT_TRUE(StepUntil([&] { return total.has_value(); }));
  EXPECT_EQ(*total, 0);
}

// A custom-coin coin or amount that is not a finite number from 0 to 1e9 (or not a number) fails the request: the
// device's balance stays as it is, and a take of unknown outcome leaves it unsettled.
TEST_F(RewardRequestsTest, CustomCoinRepliesOutOfBoundsFail) {
  // The service does not hold 42, so a rejected reply that was written to the cache anyway would
  // show.
  sdk::MallCoinAccess::setGameCoin(42);
  std::vector<std::string> logs;
  const int hook = engine::log::AddHook([&](engine::log::Level, const std::string& line, const std::string&) {
    logs.push_back(line);
  });
  auto logged = [&](const std::string& part) {
    for (const std::string& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  // Returns -1 if no answer came, because 0 is what a failed request reports.
  auto total = [&] {
    std::optional<double> got;
    sdk::CustomCoinModel::ReqTotalCoin([&](double v) { got = v; });
    EXPECT_TRUE(StepUntil([&] { return got.has_value(); }));
    return got.value_or(-1);
  };
  // One value below the range, one far above it that would not fit a signed 64-bit integer, and
  // one just past the upper limit.
  for (double bad : {-1.0, 1.8e19, 1e9 + 1}) {
    SetBalances({{"custom_coin", bad}});
    logs.clear();
    EXPECT_EQ(total(), 0) << bad;
    EXPECT_EQ(sdk::MallCoinAccess::getGameCoin(), 42) << bad;
    EXPECT_TRUE(logged("is not an amount from 0 to 1e9")) << bad;
  }
  SetBalances({{"custom_coin", 10}});
  // The service holds a valid 10, but this one reply carries the coin in the wrong type. The
  // second call below gets the 10 as it should be.
  Fault({{"path", "/overseas_game_service/api/custom_coin"}, {"wrong_type_field", "data.coin"}});
  EXPECT_EQ(total(), 0);
  EXPECT_EQ(sdk::MallCoinAccess::getGameCoin(), 42);
  EXPECT_EQ(total(), 10);
  EXPECT_EQ(sdk::MallCoinAccess::getGameCoin(), 52) << "the device's 42 since the server last held 0, and its 10";

  // With this balance the reply to the take is out of bounds. The service may have paid or not, so
  // the callback gets 0, the cache keeps its 52 and the sync is marked unsettled.
  SetBalances({{"custom_coin", 1.8e19}});
  std::optional<double> added;
  sdk::CustomCoinModel::ReqAddCoin([&](double v) { added = v; });
  ASSERT_TRUE(StepUntil([&] { return added.has_value(); }));
  EXPECT_EQ(*added, 0);
  EXPECT_EQ(sdk::MallCoinAccess::getGameCoin(), 52);
  EXPECT_TRUE(sdk::GameCoinSync::Unsettled());
  engine::log::RemoveHook(hook);
}

// Walks through start, finish and double in that order, because doubling needs the finished result
// passed in. Each reply carries the player's new coin, which goes to the listener under its system
// code.
TEST_F(RewardRequestsTest, AchievementFinishAndDoubleUpdateTheCoinCache) {
  std::vector<std::pair<std::string, double>> coins;
  sdk::ScoreInfoSys::scoreSyncListener.AddListener(
      [&](const std::string& code, double coin) { coins.emplace_back(code, coin); });
  std::optional<sdk::YRData_Achievement> start, done, doubled;
  std::string error;
  auto& model = sdk::AchievementModel::Instance();
  // With true as its first argument GetData puts the loading view up for the request and takes it
  // down again, on failure as well, as the last check shows.
  model.GetData(true, [&](const auto& r) { start = r; }, [&](const std::string& e) { error = e; });
  ASSERT_TRUE(StepUntil([&] { return start.has_value(); }));
  EXPECT_EQ(start->config.scores, (std::vector<int>{100, 300, 600, 1000}));
  EXPECT_EQ(views, (std::vector<std::string>{"+Loading", "-Loading"}));

  model.ReachReward(false, [&](const auto& r) { done = r; }, [&](const std::string& e) { error = e; });
  ASSERT_TRUE(StepUntil([&] { return done.has_value(); }));
  ASSERT_FALSE(coins.empty());
  EXPECT_EQ(coins.back().first, done->userCoin.sysCode);
  // The service keeps this coin under "sys:" and the system code, apart from the plain coin
  // balance.
  EXPECT_EQ(Balance("sys:" + done->userCoin.sysCode), done->userCoin.coin);

  double before = done->award.amount;
  model.DoubleReward(false, *done, [&](const auto& r) { doubled = r; }, [&](const std::string& e) { error = e; });
  ASSERT_TRUE(StepUntil([&] { return doubled.has_value(); }));
  // Doubling adds 100 to the award already earned and leaves no doubles.
  EXPECT_EQ(doubled->award.amount, before + 100);
  EXPECT_EQ(doubled->award.doubles, 0);
  EXPECT_EQ(coins.back().second, doubled->userCoin.coin);

  Fault({{"path", "/overseas_game_service/api/game/achievement/start"}, {"code", 5}, {"msg", "closed"}});
  views.clear();
  model.GetData(true, nullptr, [&](const std::string& e) { error = e; });
  // Waits for any error text, which works only while the calls above have left `error` empty.
  ASSERT_TRUE(StepUntil([&] { return !error.empty(); }));
  EXPECT_EQ(error, "closed");
  EXPECT_EQ(views, (std::vector<std::string>{"+Loading", "-Loading"}));
}

TEST_F(RewardRequestsTest, LoginStateLoadsTheBonusPoolAndTheCustomCoin) {
  sdk::PlayerInfo::InitUserScoreInfo();
  // The pool state and the custom coin are separate values, so the wait needs both; checking after
  // the first could find the other not yet loaded.
  ASSERT_TRUE(StepUntil([] { return sdk::PlayerInfo::PlayerWithdrawInfo.has_value() &&
                                    sdk::MallCoinAccess::getGameCoin() == 150; }));
  // The pool state's coin is the player's points, what every reward reply's coin carries.
  EXPECT_DOUBLE_EQ(sdk::PlayerInfo::PlayerWithdrawInfo->coin, 3000);
  ASSERT_FALSE(balances.empty());
  EXPECT_DOUBLE_EQ(balances.back().first, 3000);
}
