#include <gtest/gtest.h>

#include "reward_sdk/extensions/tasks/QXDailyBonusModel.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusRules.h"
#include "tests/reward_sdk/extensions/MallPagesFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

// The rank reads truncated to one decimal; names keep two characters at each end, short ones as they are.
TEST(QXDailyBonusRules, RankAndNames) {
  struct Rank {
    double myRank;
    const char* text;
  } ranks[] = {{0.5, "50"}, {0.33333, "33.3"}, {0.9876, "98.7"}, {0, "0"}, {1, "100"}};
  for (const Rank& r : ranks) EXPECT_EQ(QXDailyBonusRules::RankPercent(r.myRank), r.text) << r.myRank;
  struct Name {
    const char* name;
    const char* masked;
  } names[] = {{"alexander", "al**er"}, {"ab", "ab**ab"}, {"a", "a**"}, {"", "**"}};
  for (const Name& n : names) EXPECT_EQ(QXDailyBonusRules::MaskName(n.name), n.masked) << n.name;
  auto top = QXDailyBonusRules::TopThree({{2.5, "bob", 2}, {7, "alexander", 1}}, "$");
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0], "IDal**er:$7");
  EXPECT_EQ(top[1], "IDbo**ob:$2.5");
  EXPECT_EQ(top[2], "") << "two rows leave the third empty";
}

// What can be claimed decides the icon: badge while something is left, else the count.
TEST(QXDailyBonusRules, ClaimState) {
  struct Case {
    int isTakeEnvelope, isTakeBonus;
    double amount, minimum;
    bool canWithdraw, nothingLeft;
  } cases[] = {{0, 0, 0.3, 0.1, true, false}, {1, 0, 0.3, 0.1, true, false}, {1, 1, 0.3, 0.1, false, true},
               {1, 0, 0, 0.1, false, true},   {1, 0, 0.05, 0.1, false, false}, {0, 1, 0.3, 0.1, false, false}};
  for (const Case& c : cases) {
    QXDailyBonusConfigModel config;
    config.isTakeEnvelope = c.isTakeEnvelope, config.isTakeBonus = c.isTakeBonus;
    config.dailyBonusAmount = c.amount, config.minWithdrawAmount = c.minimum;
    EXPECT_EQ(QXDailyBonusRules::CanWithdraw(config), c.canWithdraw) << c.isTakeEnvelope << c.isTakeBonus << c.amount;
    EXPECT_EQ(QXDailyBonusRules::NothingToClaim(config), c.nothingLeft) << c.isTakeEnvelope << c.isTakeBonus << c.amount;
  }
}

// Midnight of the server (UTC) and of a local zone; day keys tell a year apart; the clock text.
TEST(QXDailyBonusRules, MidnightsAndDays) {
  const std::int64_t t = 1767225600 + 23 * 3600;  // 2026-01-01 23:00 UTC
  EXPECT_EQ(QXDailyBonusRules::SecondsToMidnight(t, 0), 3600);
  EXPECT_EQ(QXDailyBonusRules::SecondsToMidnight(t, 7 * 3600), 18 * 3600) << "06:00 the next day at UTC+7";
  EXPECT_EQ(QXDailyBonusRules::SecondsToMidnight(t, -5 * 3600), 6 * 3600);
  EXPECT_EQ(QXDailyBonusRules::DayKey(t, 0), 2026001);
  EXPECT_EQ(QXDailyBonusRules::DayKey(t, 7 * 3600), 2026002);
  EXPECT_NE(QXDailyBonusRules::DayKey(t + 365 * 86400, 0), QXDailyBonusRules::DayKey(t, 0))
      << "the same day of the year a year later is another day";
  EXPECT_EQ(QXDailyBonusRules::Clock(3600 + 2 * 60 + 3.9), "01:02:03");
  EXPECT_EQ(QXDailyBonusRules::Clock(-1), "00:00:00");
}

namespace {

class DailyBonus : public MallPagesFixture {
 protected:
  void SetUp() override {
    MallPagesFixture::SetUp();
    QXDailyBonusModel::ResetInstance();
  }
  void TearDown() override {
    QXDailyBonusModel::infoSyncListener.RemoveAllListeners();
    QXDailyBonusModel::ResetInstance();
    MallPagesFixture::TearDown();
  }
};

}  // namespace

// Every band holding the eCPM with canTake 0 reports once and hides the envelope; envelopeRewardType 1 hides
// it too; no ad yet (eCPM 0) hides nothing.
TEST_F(DailyBonus, EnvelopeGate) {
  QXDailyBonusConfigModel config;
  config.ecpmItems = std::vector<QXNewUserEcpmItem>{{0, -1, 1, 1}, {0.01, 0.1, 0, 2}, {0.02, -1, 0, 3}};
  QXDailyBonusModel::ApplyEnvelopeGate(config, 0.05f);
  EXPECT_EQ(config.isTakeEnvelope, 1);
  EXPECT_EQ(Reports("novice_task_page_hide"), (std::vector<std::string>{R"({"ecpm":"0.05"})", R"({"ecpm":"0.05"})"}));
  QXDailyBonusConfigModel none = config;
  none.isTakeEnvelope = 0;
  QXDailyBonusModel::ApplyEnvelopeGate(none, 0);
  EXPECT_EQ(none.isTakeEnvelope, 0);
  none.envelopeRewardType = 1;
  QXDailyBonusModel::ApplyEnvelopeGate(none, 0);
  EXPECT_EQ(none.isTakeEnvelope, 1);
}

// A configuration from the stand-in reaches the caller and then the listeners; a fault fails with its message.
TEST_F(DailyBonus, ConfigReachesCallerThenListeners) {
  std::vector<std::string> order;
  QXDailyBonusModel::infoSyncListener.AddListener([&](const QXDailyBonusConfigModel& c) {
    order.push_back("sync " + std::to_string(c.curTime > 0));
  });
  bool done = false;
  QXDailyBonusModel::Instance().ReqConfig(
      [&](const QXDailyBonusConfigModel& c) {
        order.push_back("success " + std::to_string(c.dailyBonusAmount > 0));
        done = true;
      },
      nullptr);
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_EQ(order, (std::vector<std::string>{"success 1", "sync 1"}));
  Control("POST", "faults", {{"path", "/overseas_game_service/api/daily_bonus"}, {"code", 3}, {"msg", "closed"}});
  std::string failed;
  QXDailyBonusModel::Instance().ReqConfig(nullptr, [&](const std::string& msg) { failed = msg; });
  ASSERT_TRUE(StepUntil([&] { return !failed.empty(); }));
  EXPECT_EQ(failed, "closed");
  EXPECT_TRUE(Logged("<color=#FF0000>每日分红配置失败</color> 返回结果=closed"));
  EXPECT_EQ(order.size(), 2u) << "a failure tells no listener";
}
