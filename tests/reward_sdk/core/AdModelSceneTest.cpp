/*
 * Runs one rewarded ad play from start to close and checks the reward, the ad views and the ad
 * counts it leaves.
 */
#include "tests/reward_sdk/core/StandinSdkFixture.h"

// A rewarded video through the stand-in Android layer on the manual clock: the caller's success path runs.
TEST_F(StandinSdkFixture, RewardedVideoPlaysThroughTheStandinLayer) {
  LogIn();
  // Plays add to NewcomerWelfareAd_num in stage 1; in stage 2 the number stays put.
  engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 1);
  int stock = 0;
  bool closed = false;
  sdk::AdModel::Play("UIMain", sdk::AdType::reward, sdk::BannerType::size_smart,
                     {{sdk::adCallbackType::rewardFinish, [&] { stock += 3; }},
                      {sdk::adCallbackType::close, [&] { closed = true; }}});
  EXPECT_EQ(views, std::vector<std::string>{"+AdLoad"});
  engine.StepFrames(2);
  EXPECT_EQ(views, (std::vector<std::string>{"+AdLoad", "-AdLoad"}));  // loadShow
  EXPECT_EQ(stock, 0);
  // Only loadShow had come by the second frame; the remaining three results arrive within these
  // 2.1 seconds, each with its own "-AdLoad".
  engine.Advance(2.1);
  EXPECT_EQ(stock, 3);
  EXPECT_TRUE(closed);
  EXPECT_EQ(sdk::PlayerInfo::NewcomerWelfareAd_num(), 1);
  EXPECT_EQ(layer->adsWatchedToday(), 1);
  EXPECT_EQ(std::count(views.begin(), views.end(), "-AdLoad"), 4);
  EXPECT_EQ(std::count(views.begin(), views.end(), "+AdLimit"), 0);
}
