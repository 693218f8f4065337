#include <gtest/gtest.h>

#include <optional>

#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/player/GameCoinSync.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "tests/reward_sdk/core/SdkFixture.h"

namespace {

using sdk::GameCoinSync;
using sdk::MallCoinAccess;
using KV = engine::KeyValueStore;

class GameCoinSyncTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    MallCoinAccess::Reset();
  }
  void TearDown() override {
    MallCoinAccess::Reset();
    SdkFixture::TearDown();
  }
  static void Known(double server) { KV::SetString("QX_SDK_GAME_COIN_SERVER", engine::text::InvariantText(server)); }
};

// A server total is taken as total + the device's credits since the server's last known balance: what the server
// changed is taken, nothing the device credited is lost, and a report whose reply was lost counts when the total
// shows the server took it.
TEST_F(GameCoinSyncTest, AServerTotalKeepsTheDevicesCreditsAndTakesTheServersChanges) {
  struct Case {
    const char* what;
    std::optional<double> known;  // the server's balance as the device last knew it (none: never synced)
    double device;
    std::optional<double> lostReport;  // a report of unknown outcome
    double total, balance;
  } cases[] = {
      {"a fresh install's first login: the seeded coins and the newcomer reward", std::nullopt, 1, std::nullopt, 150, 151},
      {"credits since the last report are kept (a restart after a wheel)", 100, 195.1, std::nullopt, 100, 195.1},
      {"a claim the server paid whose reply was lost", 151, 151, std::nullopt, 51, 51},
      {"coins the server added (a take whose reply was lost)", 50, 60, std::nullopt, 70, 80},
      {"a lost report the server took", 100, 130, 130, 130, 130},
      {"a lost report the server took, then a credit", 100, 140, 130, 130, 140},
      {"a lost report the server never took", 100, 130, 130, 100, 130},
      {"never below zero", 100, 20, std::nullopt, 0, 0},
      {"in step", 42.5, 42.5, std::nullopt, 42.5, 42.5},
  };
  for (const Case& c : cases) {
    KV::DeleteAll();
    if (c.known) Known(*c.known);
    MallCoinAccess::setGameCoin(c.device);
    if (c.lostReport) GameCoinSync::ReportSent(*c.lostReport);
    ASSERT_EQ(GameCoinSync::Unsettled(), c.lostReport.has_value()) << c.what;
    GameCoinSync::TakeServerTotal(c.total);
    EXPECT_NEAR(MallCoinAccess::getGameCoin(), c.balance, 1e-9) << c.what;
    EXPECT_NEAR(GameCoinSync::ServerCoins(), c.total, 1e-9) << c.what;
    EXPECT_FALSE(GameCoinSync::Unsettled()) << c.what;
    EXPECT_FALSE(KV::HasKey("QX_SDK_GAME_COIN_REPORT")) << c.what;
  }
}

TEST_F(GameCoinSyncTest, ReportsClaimsAndTheRate) {
  // A report taken: the server holds the device's balance; a paid claim lowers both copies, never below 0.
  MallCoinAccess::setGameCoin(151);
  GameCoinSync::ReportSent(151);
  EXPECT_TRUE(GameCoinSync::Unsettled());
  EXPECT_TRUE(KV::HasPendingWrites() == false) << "written through before the request leaves";
  GameCoinSync::Reported(151);
  EXPECT_FALSE(GameCoinSync::Unsettled());
  EXPECT_EQ(GameCoinSync::ServerCoins(), 151);
  GameCoinSync::Unsettle();
  GameCoinSync::Paid(100);
  EXPECT_EQ(MallCoinAccess::getGameCoin(), 51);
  EXPECT_EQ(GameCoinSync::ServerCoins(), 51);
  EXPECT_FALSE(GameCoinSync::Unsettled());
  GameCoinSync::Paid(80);
  EXPECT_EQ(MallCoinAccess::getGameCoin(), 0);
  EXPECT_EQ(GameCoinSync::ServerCoins(), 0);

  // The server counts coins / GameCoinRate: its total of 3 is 300 device coins at a rate of 100.
  KV::SetString("QX_SDK_GAME_COIN_RATE", "100");
  Known(200);
  MallCoinAccess::setGameCoin(250);
  GameCoinSync::TakeServerTotal(3);
  EXPECT_EQ(MallCoinAccess::getGameCoin(), 350);
  EXPECT_EQ(GameCoinSync::ServerCoins(), 300);
}

}  // namespace
