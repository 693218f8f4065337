#include "tests/reward_sdk/core/SdkFixture.h"

#include "platform/text/Culture.h"

#include "reward_sdk/core/coins/ScoreSysModel.h"

using engine::android::ArgText;
using sdk::ScoreInfoSys;
using sdk::ScoreSysModel;

namespace {

class ScoreSysModelTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    ScoreInfoSys::Reset();
    ScoreInfoSys::scoreSyncListener.AddListener(
        [this](const std::string& sysCode, double coin) { synced.emplace_back(sysCode, coin); });
  }
  void TearDown() override {
    ScoreInfoSys::Reset();
    SdkFixture::TearDown();
  }
  void ReplyTo(const char* method, const std::string& reply, size_t n = 0) {
    layer->Reply(layer->IdOf(method, n), reply);
    engine.StepFrames(1);
  }
  std::vector<std::pair<std::string, double>> synced;
};

}  // namespace

TEST_F(ScoreSysModelTest, RepliesRunSuccessFailOrNothing) {
  ScoreSysModel::GetCoinConfigList();
  ReplyTo("getCoinConfigList", R"(1|[{"sysCode":"gold","configName":"Gold","withdrawAble":1,"convertCoin":0.5}])");
  ASSERT_TRUE(ScoreInfoSys::coinConfigArr);  // stored with no actions given
  EXPECT_EQ(ScoreInfoSys::coinConfigArr->at(0).configName, "Gold");

  std::string text;
  ScoreSysModel::GetUserCoinInfoSysCode("gold", "10220", [&](const std::string& t) { text = t; });
  ReplyTo("getUserCoinInfoSysCode", "1|12.5");
  EXPECT_EQ(text, "12.5");

  struct Case {
    const char* reply;
    int success, fail;
  };
  for (Case c : {Case{R"(1|{"coin":3.5,"sysCode":"gold"})", 1, 0}, Case{"0", 0, 1}, Case{"1", 0, 0},
                 Case{"1|not json", 0, 0}, Case{"1|[1,2]", 0, 0}, Case{"7|x", 0, 0}}) {
    int success = 0, fail = 0;
    layer->Clear();
    ScoreSysModel::GetUserCoinInfo("gold", [&](const sdk::PivraSdkCoinModel& m) { success += m.coin == 3.5; },
                                   [&] { ++fail; });
    ReplyTo("getUserCoinInfo", c.reply);
    EXPECT_EQ(success, c.success) << c.reply;
    EXPECT_EQ(fail, c.fail) << c.reply;
  }
}

TEST_F(ScoreSysModelTest, AddUserScoreSendsAnInvariantAmountInAnyCulture) {
  engine::Culture::SetCurrent("pt-BR");
  double opt = 0;
  ScoreSysModel::AddUserScore("gold", "10220", "note", 1234.5,
                              [&](const sdk::PivraSdkCreditsModel& m) { opt = m.optCoin; });
  ScoreSysModel::AddUserScore("gold", "10220", "note", 1000);
  auto calls = layer->CallsOf("addUserScore");
  EXPECT_EQ(ArgText(calls[0].args, 3), "1234.5");
  EXPECT_EQ(ArgText(calls[1].args, 3), "1000");
  ReplyTo("addUserScore", R"(1|{"optCoin":1234.5,"userCoinDetail":{"backup":"note"}})");
  EXPECT_EQ(opt, 1234.5);
  engine::Culture::SetCurrent("en-US");
}

TEST_F(ScoreSysModelTest, CacheAndListener) {
  ScoreInfoSys::UpdateScore("silver", 9);  // never fetched: notifies, caches nothing
  EXPECT_EQ(synced, (std::vector<std::pair<std::string, double>>{{"silver", 9}}));
  EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("silver"), nullptr);

  ScoreInfoSys::currencyConfig = [] { return std::optional<std::vector<sdk::CoinCodes>>(); };
  ScoreInfoSys::UpdateUserAllScoreInfo();  // no currency list: nothing asked
  EXPECT_TRUE(layer->CallsOf("getUserCoinInfo").empty());

  ScoreInfoSys::currencyConfig = [] {
    return std::vector<sdk::CoinCodes>{{"gold", "Gold", ""}, {"gem", "Gem", ""}};
  };
  ScoreInfoSys::UpdateUserAllScoreInfo();
  ASSERT_EQ(layer->CallsOf("getUserCoinInfo").size(), 2u);
  // Replies in any order; a model is cached under its own sysCode; a failure keeps the old entry.
  ReplyTo("getUserCoinInfo", R"(1|{"coin":4,"sysCode":"gem2"})", 1);
  ReplyTo("getUserCoinInfo", "0", 0);
  ASSERT_NE(ScoreInfoSys::GetUserScoreInfoBySysCode("gem2"), nullptr);
  EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("gold"), nullptr);
  ScoreInfoSys::UpdateScore("gem2", 6);
  EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("gem2")->coin, 6);
  EXPECT_EQ(synced.back(), (std::pair<std::string, double>{"gem2", 6}));

  std::string status;
  sdk::WithdrawModel::OpenWithdraw("gold", [&](const std::string& s) { status = s; });
  ReplyTo("openWithdraw", "1|done");
  EXPECT_EQ(status, "1|done");
  EXPECT_EQ(layer->CallsOf("getUserCoinInfo").size(), 4u);  // the accounts are read again first
}
