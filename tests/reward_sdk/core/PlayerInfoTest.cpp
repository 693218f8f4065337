/*
 * Checks the balance, bonus and newcomer state that PlayerInfo keeps in static members. The
 * fixture resets that state around each test and collects the published (coin, bonus) pairs in
 * synced. A test then sets a record or a stored flag, calls PlayerInfo, and compares the last pair
 * or the counters. Server time comes from the TimeMgr singleton, which outlives a single test.
 */
#include "tests/reward_sdk/core/SdkFixture.h"

#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/time/TimeMgr.h"

using sdk::PlayerInfo;
using Type = sdk::PlayerInfo::NewcomerWelfareTaskType;

namespace {

class PlayerInfoTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    PlayerInfo::Reset();
    sdk::EnterSDKConfigManager::ResetForTest();
    PlayerInfo::scoreSyncListener.AddListener([this](double coin, double bonus) { synced.emplace_back(coin, bonus); });
  }
  void TearDown() override {
    PlayerInfo::Reset();
    SdkFixture::TearDown();
  }
  std::vector<std::pair<double, double>> synced;
};

}  // namespace

// The published bonus is today's 1.5 plus yesterday's 2, so 3.5; with take at 1 yesterday's part
// is cashed out and 1.5 is left. A second argument to UpdateScore replaces today's bonus rather
// than adding to it: 1.0 + 2 gives 3.
TEST_F(PlayerInfoTest, BalanceUpdatesAndTotalBonus) {
  PlayerInfo::UpdateScore(5.0);
  EXPECT_EQ(synced.back(), (std::pair<double, double>{5, 0}));
  PlayerInfo::PlayerWithdrawInfo = sdk::PlayerBonusRecord{1, 0, 1.5, 2, 0};
  PlayerInfo::UpdateScore(5.0);
  EXPECT_EQ(synced.back(), (std::pair<double, double>{5, 3.5}));
  PlayerInfo::PlayerWithdrawInfo->take = 1;
  PlayerInfo::UpdateScore(5.0);
  EXPECT_EQ(synced.back(), (std::pair<double, double>{5, 1.5}));
  PlayerInfo::PlayerWithdrawInfo->take = 0;
  PlayerInfo::UpdateScore(5.0, 1.0);
  EXPECT_EQ(synced.back(), (std::pair<double, double>{5, 3}));
  EXPECT_EQ(PlayerInfo::PlayerWithdrawInfo->todayBonus, 1.0);
  EXPECT_EQ(PlayerInfo::GetTotalBonus(), 3.0);
}

TEST_F(PlayerInfoTest, NewcomerCountersOnlyDuringTheStage) {
  std::vector<int> heard;
  PlayerInfo::newcomerDataListener = [&](Type, int count) { heard.push_back(count); };
  // Only the value 1 counts as the running stage: with 0 or 2 the added count is dropped and the
  // listener stays silent.
  for (int flag : {0, 2}) {
    engine::KeyValueStore::SetInt("NewcomerWelfareGuide", flag);
    PlayerInfo::AddNewcomerWelfareData(Type::ad_num, 1);
  }
  EXPECT_EQ(PlayerInfo::NewcomerWelfareAd_num(), 0);
  EXPECT_TRUE(heard.empty());
  engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 1);
  PlayerInfo::AddNewcomerWelfareData(Type::ad_num, 1);
  PlayerInfo::AddNewcomerWelfareData(Type::game_level, 2);
  EXPECT_EQ(PlayerInfo::GetNewcomerWelfareData("ad_num"), 1);
  EXPECT_EQ(PlayerInfo::GetNewcomerWelfareData(Type::game_level), 2);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  // "level" is not a counter name, unlike "game_level", so the setter returns 0 and stores
  // nothing; for a known name it returns the stored value.
  EXPECT_EQ(PlayerInfo::SetNewcomerWelfareData("level", 3), 0);
  EXPECT_EQ(PlayerInfo::GetNewcomerWelfareData("level"), 0);
  EXPECT_EQ(PlayerInfo::SetNewcomerWelfareData("invite", 4), 4);
  EXPECT_EQ(PlayerInfo::NewcomerWelfareInvite(), 4);

  // Installed partner apps: only growth is added.
  engine::Settings::Set("android.installedPackages", {"p.one"});
  layer->SetResult("isInstalled", true);
  PlayerInfo::offerWallGames = [] {
    return std::vector<PlayerInfo::OfferWallGame>{{1, "a"}, {0, "b"}, {0, "c"}};
  };
  PlayerInfo::SetNewcomerWelfareData(Type::install, 1);
  PlayerInfo::CheckInstalledCount();
  EXPECT_EQ(PlayerInfo::NewcomerWelfareInstall(), 3);
  // Nothing has changed since the check before, so running it again must leave 3 and not add the
  // same apps twice.
  PlayerInfo::CheckInstalledCount();
  EXPECT_EQ(PlayerInfo::NewcomerWelfareInstall(), 3);
}

TEST_F(PlayerInfoTest, LoginLoadsNothingWhenTheBalanceSwitchIsOff) {
  int asked = 0;
  PlayerInfo::requestBonusPool = [&](auto) { ++asked; };
  LogIn();
  PlayerInfo::InitUserScoreInfo();
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(engine::KeyValueStore::HasKey("QX_SDK_GAME_COIN"));
}

// A record of an earlier server day is read as the server reads that day: today's bonus has become yesterday's
// (only from the day just before), nothing earned or cashed out yet.
TEST_F(PlayerInfoTest, ARecordOfAnEarlierServerDayMovesOnToToday) {
  const std::int64_t day = 20000 * 86400LL;
  // The record holds 1.5 for today and 2 for yesterday, already taken. On the same day 1.5 counts,
  // and 0.5 replaces it. A day later 1.5 has become yesterday's, untaken, so 0.5 + 1.5 gives 2.0.
  // After three days both amounts are gone and only the new 0.5 is left.
  struct Row {
    const char* when;
    std::int64_t now;
    double total;  // GetTotalBonus before the reply
    double published;  // after UpdateScore(5, 0.5)
  } rows[] = {
      {"the same day", day + 80000, 1.5, 0.5},  // yesterday's was taken
      {"the next day", day + 86400 + 10, 1.5, 2.0},
      {"three days on", day + 3 * 86400, 0, 0.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.when);
    // Built afresh for each row, because UpdateScore changes the record it works on.
    PlayerInfo::PlayerWithdrawInfo = sdk::PlayerBonusRecord{1, 1, 1.5, 2, 100, day + 60, 0};
    sdk::TimeMgr::Instance().SyncTime(r.now);
    EXPECT_DOUBLE_EQ(PlayerInfo::GetTotalBonus(), r.total);
    PlayerInfo::UpdateScore(5.0, 0.5);
    EXPECT_EQ(synced.back(), (std::pair<double, double>{5, r.published}));
  }
  // A record without a server time is never moved.
  PlayerInfo::PlayerWithdrawInfo = sdk::PlayerBonusRecord{1, 0, 1.5, 2, 100, 0, 0};
  // The clock still stands three days on from the last row, where a dated record gave 0; this one
  // keeps 1.5 + 2.
  EXPECT_DOUBLE_EQ(PlayerInfo::GetTotalBonus(), 3.5);
  sdk::TimeMgr::Instance().Reset();
}

// Setting an equal record again publishes nothing, so one pair is expected. Credit adds to both
// parts: 300 + 200 coins, and 0.1 on today's 1000, which lifts the total from 3000 to 3000.1.
TEST_F(PlayerInfoTest, AFetchedStateIsPublishedOnceAndACreditAddsToToday) {
  const sdk::PlayerBonusRecord state{300, 0, 1000, 2000, 10000, 0, 0};
  PlayerInfo::SetBonusRecord(state);
  PlayerInfo::SetBonusRecord(state);
  ASSERT_EQ(synced.size(), 1u);
  EXPECT_EQ(synced.back(), (std::pair<double, double>{300, 3000}));
  PlayerInfo::Credit(200, 0.1);
  EXPECT_EQ(synced.back().first, 500);
  EXPECT_DOUBLE_EQ(synced.back().second, 3000.1);
  EXPECT_DOUBLE_EQ(PlayerInfo::PlayerWithdrawInfo->todayBonus, 1000.1);
  PlayerInfo::PlayerWithdrawInfo.reset();
  PlayerInfo::Credit(200, 0.1);
  EXPECT_EQ(synced.size(), 2u) << "no record, nothing to credit";
}
