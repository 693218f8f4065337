/*
 * Checks the manager that fetches the enter-SDK configuration once, caches it and hands it to
 * callers. A caller passes a callback that gets the configuration, or null when the fetch failed.
 * Callers who ask during a fetch wait for that same request, and a failure is not cached, so the
 * next call sends a new one. The per-game rules are looked up by code and have a life of their
 * own: they outlast the cached configuration and fall back to built-in values.
 */
#include <gtest/gtest.h>

#include "tests/reward_sdk/core/SdkViewFixture.h"

namespace {

// The same game code appears twice with different firstTimes, 2 and then 7, to show which entry
// wins.
constexpr const char* kReply = R"({"code":0,"data":{"dailyAdLimit":30,"userDailyAdNum":4,"needCustomCoin":1,
  "announceConfig":{"marquee":{"content":"hi","interval":300}},
  "gameSceneConfigList":[{"gameCode":"Openbox__bubble","firstTimes":2,"lockInterval":45,"lockTimes":3,"levelMaxPerDay":20},
                         {"gameCode":"Openbox__bubble","firstTimes":7}]}})";

class EnterSDKConfigManagerTest : public SdkViewFixture {
 protected:
  sdk::EnterSDKConfigManager& manager() { return sdk::EnterSDKConfigManager::Instance(); }
  // The index counts requests in the order they were sent. The frame step is needed because the
  // waiting callbacks run on a later frame, not inside Answer.
  void Reply(size_t i, const std::string& body) {
    Answer(i, 200, body);
    engine.StepFrames(1);
  }
};

TEST_F(EnterSDKConfigManagerTest, ConcurrentAskersShareOneRequestAndLaterAskersAreAnsweredAtOnce) {
  LogIn();
  std::vector<std::string> got;
  // All three ask before any reply is in. The name is captured by value since the loop variable
  // changes, and the results show that waiters are answered in the order they asked.
  for (const char* who : {"a", "b", "c"})
    manager().GetConfig([&got, who](const sdk::QXEnterSdkConfig* c) {
      got.push_back(std::string(who) + (c ? std::to_string(c->dailyAdLimit) : "-"));
    });
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.url, sdk::FrameConst::ServerHost() + "/api/game/enter_sdk");
  EXPECT_EQ(sent[0].request.body, "{}");
  Reply(0, kReply);
  EXPECT_EQ(got, (std::vector<std::string>{"a30", "b30", "c30"}));

  // No frame step follows: with a cached configuration the callback runs before GetConfig returns.
  manager().GetConfig([&got](const sdk::QXEnterSdkConfig* c) { got.push_back(c ? c->announceConfig->marquee->content : "-"); });
  EXPECT_EQ(got.back(), "hi");
  EXPECT_EQ(sent.size(), 1u);
  // A later entry of the same code replaces the earlier one.
  EXPECT_EQ(manager().GetGameSceneConfig("Openbox__bubble")->firstTimes, 7);
}

TEST_F(EnterSDKConfigManagerTest, FailedFetchesAnswerNothingAndTheNextCallAsksAgain) {
  LogIn();
  int nothing = 0;
  auto count = [&nothing](const sdk::QXEnterSdkConfig* c) { nothing += c ? 0 : 1; };
  manager().GetConfig(count);
  manager().GetConfig(count);
  // A refusal by the server reaches both waiters as null. The later case with status 0 is a failed
  // transfer; it must clear the loading state as well, or the last GetConfig would wait on a dead
  // request instead of sending the third.
  Reply(0, R"({"code":1,"msg":"busy"})");
  EXPECT_EQ(nothing, 2);
  EXPECT_TRUE(Logged("请求统一配置失败</color> 返回结果=busy"));
  EXPECT_EQ(manager().cached(), nullptr);

  manager().GetConfig(count);
  ASSERT_EQ(sent.size(), 2u);
  Answer(1, 0, "", "timeout");
  engine.StepFrames(1);
  EXPECT_EQ(nothing, 3);
  EXPECT_FALSE(manager().isLoading());

  manager().GetConfig(count);
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(EnterSDKConfigManagerTest, WithoutALoginTheCallerIsAnsweredAndNothingStaysInFlight) {
  int nothing = 0;
  manager().GetConfig([&nothing](const sdk::QXEnterSdkConfig* c) { nothing += c ? 0 : 1; });
  engine.StepFrames(1);
  EXPECT_EQ(nothing, 1);
  EXPECT_FALSE(manager().isLoading());
}

TEST_F(EnterSDKConfigManagerTest, RemovingTheConfigKeepsTheServerRules) {
  LogIn();
  // A null callback is allowed: the configuration is fetched just to fill the cache.
  manager().GetConfig(nullptr);
  Reply(0, kReply);
  auto rule = manager().GetGameSceneConfig("Openbox__bubble");
  EXPECT_EQ(manager().GetDailyAdLimit(), 30);
  manager().RemoveConfig();
  EXPECT_EQ(manager().GetDailyAdLimit(), 0);
  // Compares the pointers, so the stored rule itself must survive, not a rebuilt copy with equal
  // values.
  EXPECT_EQ(manager().GetGameSceneConfig("Openbox__bubble"), rule);
  manager().GetConfig(nullptr);
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(EnterSDKConfigManagerTest, BuiltInDefaultsForCodesTheServerLeavesOut) {
  struct Case {
    const char* code;
    int firstTimes, lockTimes, lockInterval;
  } cases[] = {{"Openbox__float", 2, 2, 30}, {"Openbox__offline", 0, 0, 30}, {"Openbox__bubble", 5, 5, 30},
               {"Openbox__popup", 5, 5, 30}, {"Slot", 0, 0, 0},              {"LuckyScratch", 0, 0, 0},
               {"LuckyWheel", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto rule = manager().GetGameSceneConfig(c.code);
    EXPECT_EQ(rule->firstTimes, c.firstTimes);
    EXPECT_EQ(rule->lockTimes, c.lockTimes);
    EXPECT_EQ(rule->lockInterval, c.lockInterval);
    EXPECT_EQ(rule->levelMaxPerRound, 1);
    EXPECT_EQ(rule->levelMaxPerDay, -1);
    // The fallback record does not carry the code it was asked for, so a caller has to remember
    // the code itself.
    EXPECT_EQ(rule->gameCode, "");
    // A new record each time: a caller's change is lost.
    rule->firstTimes = 99;
    EXPECT_EQ(manager().GetGameSceneConfig(c.code)->firstTimes, c.firstTimes);
  }
}

}  // namespace
