/*
 * Exercises the desktop platform utility: simulated ads with a daily cap and spacing, coin
 * requests over HTTP, and a login that can only time out. Calls go through the shared PlatformUtil
 * instance, and their replies are collected as text in one event list. Two clocks matter:
 * engine.Advance moves game time for the waits, while now moves the calendar day.
 */
#include "SdkFixture.h"

#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/platform/PlatformUtilDefault.h"

using sdk::PlatformUtilDefault;

class DesktopTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    engine::Settings::Set("sdk.platform", "default");
    // Dropping the held instance lets the next GetInstance choose one by the setting written
    // above.
    sdk::PlatformUtil::SetInstance(nullptr);
  }
  std::vector<std::string> events;
  sdk::PlatformUtil::Callback Record() {
    return [this](const std::string& e) { events.push_back(e); };
  }
};

TEST_F(DesktopTest, SelectedBySettingAndCapped) {
  auto& util = sdk::PlatformUtil::GetInstance();
  ASSERT_NE(dynamic_cast<PlatformUtilDefault*>(&util), nullptr);
  // The count already equals the limit, 5 of 5, so the rewarded ad (type 0) is refused and the
  // count stays at 5.
  engine::KeyValueStore::SetInt("dailyAdLimit", 5);
  engine::KeyValueStore::SetInt("userDailyAdNum", 5);
  util.PlayAd("Slot", "0", "size_smart", Record());
  EXPECT_EQ(events, (std::vector<std::string>{"adLimit", "loadFail"}));
  EXPECT_EQ(engine::KeyValueStore::GetInt("userDailyAdNum"), 5);
  events.clear();
  util.PlayAd("Slot", "1", "size_smart", Record());  // interstitials are never capped
  EXPECT_EQ(events, (std::vector<std::string>{"loadShow", "playFinish", "close"}));
}

TEST_F(DesktopTest, SecondRewardedAdWaitsForTheSpacing) {
  auto& util = sdk::PlatformUtil::GetInstance();
  util.PlayAd("Slot", "0", "size_smart", Record());
  EXPECT_EQ(events.size(), 3u);
  engine.Advance(10);
  util.PlayAd("Slot", "2", "size_smart", Record());
  EXPECT_EQ(events.size(), 3u);
  // The second ad, asked for at 10 s, is still held at 17.8 s and has played by 18.2 s: about 18 s
  // after the first ad, or 8 s after the request. Type 2 counts as rewarded too, so the day's
  // count ends at 2.
  engine.Advance(7.8);
  EXPECT_EQ(events.size(), 3u);
  engine.Advance(0.4);
  EXPECT_EQ(events.size(), 6u);
  EXPECT_EQ(engine::KeyValueStore::GetInt("userDailyAdNum"), 2);
}

TEST_F(DesktopTest, SetAdLimitConfigKeepsTodaysCount) {
  auto& util = sdk::PlatformUtil::GetInstance();
  util.SetAdLimitConfig(20, 3);
  engine::KeyValueStore::SetInt("userDailyAdNum", 5);  // two simulated ads later
  // On the same day the 3 passed in does not lower the local 5; a day later the same call does set
  // 3.
  util.SetAdLimitConfig(20, 3);
  EXPECT_EQ(engine::KeyValueStore::GetInt("userDailyAdNum"), 5);
  now += std::chrono::hours(24);
  util.SetAdLimitConfig(20, 3);
  EXPECT_EQ(engine::KeyValueStore::GetInt("userDailyAdNum"), 3);
}

TEST_F(DesktopTest, CoinRequestsEscapeBodiesAndAnswerFormA) {
  LogIn();
  auto& util = sdk::PlatformUtil::GetInstance();
  util.GetUserCoinInfo("S\"1", Record());
  util.GetCoinConfigList(Record());
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].request.url, sdk::FrameConst::CoinServerHost() + "/api/user/coin/getUserCoinInfo");
  EXPECT_EQ(sent[0].request.body, R"({"data":{"sysCode":"S\"1"}})");
  EXPECT_EQ(sent[1].request.body, "");
  Answer(0, 200, R"({"code":0,"data":{"userCoin":{"coin":10}}})");
  // Code 0 is passed on as 1, a bar and the userCoin object; the refusal with code 2 becomes a
  // bare 0.
  Answer(1, 200, R"({"code":2,"msg":"no"})");
  engine.StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{R"(1|{"coin":10})", "0"}));
}

// Without the Android layer nothing answers the login: it fails after the bounded wait, every time it is asked.
TEST_F(DesktopTest, LoginFailsAfterTheBoundedWait) {
  std::vector<std::string> outcome;
  auto ask = [&] {
    sdk::QXSDK::SDKInit([&](const sdk::LoginInfo&) { outcome.push_back("ok"); }, [&] { outcome.push_back("fail"); },
                        true);
  };
  ask();
  engine.Advance(PlatformUtilDefault::kLoginWaitSeconds - 0.1);
  EXPECT_TRUE(outcome.empty());
  engine.Advance(0.2);
  EXPECT_EQ(outcome, (std::vector<std::string>{"fail"}));
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().first, "sdk_login");
  EXPECT_EQ(reports.back().second.at("is_successful"), "0");
  ask();  // the retry
  engine.Advance(PlatformUtilDefault::kLoginWaitSeconds + 0.1);
  EXPECT_EQ(outcome, (std::vector<std::string>{"fail", "fail"}));
  events.clear();
  // This path takes one text callback instead of a success and a fail function, so the same
  // time-out arrives as the event 0.
  sdk::PlatformUtil::GetInstance().LoginAgain(Record());
  engine.Advance(PlatformUtilDefault::kLoginWaitSeconds + 0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"0"}));
}
