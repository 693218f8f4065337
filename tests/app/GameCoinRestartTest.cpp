#include "tests/app/GameCoinFixture.h"

namespace {

using namespace coins;
using GameCoinRestartTest = GameCoinFixture;

TEST_F(GameCoinRestartTest, CoinsCreditedOnTheDeviceSurviveARestartAndReachTheStandinWithTheNextReport) {
  Started();
  ASSERT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 150) << "the stand-in's seeded coins";
  ext::GameServices::flyCoin(45.1);  // a wheel's coins, their double and a level reward, flown into the HUD
  StepUntil([] { return false; }, 30);
  const std::string shown = Hud();
  ASSERT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 195.1);
  EXPECT_DOUBLE_EQ(StandinCoins(), 150) << "not reported yet";

  Started(true);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 195.1) << "the login's 150 does not take the credit away";
  EXPECT_EQ(Hud(), shown);
  OpenMall();
  EXPECT_DOUBLE_EQ(StandinCoins(), 195.1) << "the report carries the credit";
  Started(true);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 195.1);
  EXPECT_EQ(Hud(), shown);
}

TEST_F(GameCoinRestartTest, AClaimThenARestartThenTheSameCoinsAgainAreRefusedAndNothingIsPaid) {
  Started();
  OpenMall();
  Claim();
  ASSERT_EQ(Ledger()["withdrawals"].size(), 1u);
  // The first tile costs 100 coins: 150 - 100 leaves 50 on both sides.
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 50);
  EXPECT_DOUBLE_EQ(StandinCoins(), 50);

  Started(true);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 50) << "the login restores no coins the stand-in paid";
  OpenMall();
  Json reports = Standin("GET", "requests?path=" + kReport);
  EXPECT_EQ(reports.back()["body"], R"({"gameCoin":50.0,"gameLevel":1})");
  // A client that still offered the 100 coins claims them again: the stand-in refuses (105) and pays nothing.
  QXCurrencyMallModel::Instance().Page()->amount = 10;
  // Older lines are dropped so that the 105 can only come from this claim.
  logs.clear();
  Claim();
  EXPECT_TRUE(Logged(R"("code":105)"));
  EXPECT_EQ(Ledger()["withdrawals"].size(), 1u);
  EXPECT_DOUBLE_EQ(StandinCoins(), 50);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 50) << "a refused claim costs nothing";
}

}  // namespace
