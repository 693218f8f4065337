#include "tests/reward_sdk/core/SdkFixture.h"

#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/player/PlayerInfo.h"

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
