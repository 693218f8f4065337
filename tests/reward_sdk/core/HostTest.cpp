/*
 * Tests the host object that joins game code to the Android layer. A call registers a callback
 * under a numeric id, the layer answers with a message that starts with that id, and the host
 * splits the message and routes the rest to the callback. The fake layer records calls and lets a
 * test reply to them; such replies are delivered on the next frame, while SDKCallBack called
 * directly runs the callback at once. The online-time counter and the typed Java calls are covered
 * too.
 */
#include "SdkFixture.h"

#include "platform/log/Log.h"
#include "reward_sdk/core/platform/PlatformUtilAndroid.h"
#include "reward_sdk/core/platform/PlatformUtilDefault.h"

using sdk::SDKGaming;

TEST(SDKGamingSplit, MessageTable) {
  struct Case {
    const char* message;
    const char* id;
    const char* reply;
  } cases[] = {
      {"7", "7", ""},
      {"7|1", "7", "1"},
      {"7|1|{}", "7", "1|{}"},
      {"7|a|b|c|d", "7", "a|b|c"},
      {R"(7|1|{"e":"x|y"}|{"h":"|"})", "7", R"(1|{"e":"x|y"}|{"h":"|"})"},
      {R"(7|1|{"e":"q\"|"}|z)", "7", R"(1|{"e":"q\"|"}|z)"},
  };
  for (const auto& c : cases) {
    auto [id, reply] = SDKGaming::SplitMessage(c.message);
    EXPECT_EQ(id, c.id) << c.message;
    EXPECT_EQ(reply, c.reply) << c.message;
  }
}

TEST_F(SdkFixture, RegistryIdsRoutingAndRemoval) {
  SDKGaming& host = *SDKGaming::instance;
  std::vector<std::string> a, b;
  std::string first = host.bindCallBack([&](const std::string& s) { a.push_back(s); });
  // The false makes this entry reusable: it takes several replies and stays until it is unbound,
  // while the default entry above is gone after its first.
  std::string second = host.bindCallBack([&](const std::string& s) { b.push_back(s); }, {false, 0, nullptr});
  // Ids are consecutive numbers, compared with each other because the starting value is not fixed
  // here.
  EXPECT_EQ(std::stoi(second), std::stoi(first) + 1);
  std::vector<std::string> errors;
  // The hook writes to a local list, so it has to be removed before the test ends.
  int hook = engine::log::AddHook([&](engine::log::Level l, const std::string& m, const std::string&) {
    if (l == engine::log::Level::Error) errors.push_back(m);
  });
  host.SDKCallBack(second + "|loadShow");
  host.SDKCallBack(first + "|1");
  host.SDKCallBack(first + "|1");  // once: the second reply finds nothing
  host.SDKCallBack(second + "|close");
  host.SDKCallBack("99|0");
  engine::log::RemoveHook(hook);
  EXPECT_EQ(a, std::vector<std::string>{"1"});
  EXPECT_EQ(b, (std::vector<std::string>{"loadShow", "close"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"not find call-> " + first, "not find call-> 99"}));
  EXPECT_TRUE(host.IsBound(second));
  host.unbindCallBack(second);
  EXPECT_FALSE(host.IsBound(second));
}

TEST_F(SdkFixture, AdPlayEntryLivesUntilTheGraceTimeAfterItsFinalEvent) {
  std::vector<std::string> events;
  sdk::PlatformUtil::GetInstance().PlayAd("Slot", "0", "size_smart", [&](const std::string& e) { events.push_back(e); });
  auto call = layer->CallsOf("playAd");
  ASSERT_EQ(call.size(), 1u);
  EXPECT_EQ(engine::android::ArgText(call[0].args, 1), "Slot");
  EXPECT_EQ(engine::android::ArgText(call[0].args, 2), "0");
  EXPECT_EQ(engine::android::ArgText(call[0].args, 3), "size_smart");
  std::string id = layer->IdOf("playAd");
  for (const char* e : {"loadShow", "playFinish", "rewardFinish", "close"}) layer->Reply(id, e);
  engine.StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loadShow", "playFinish", "rewardFinish", "close"}));
  // After the final event only a reward is still taken, for the grace time; then the entry goes.
  for (const char* e : {"loadShow", "close", "rewardFinish"}) layer->Reply(id, e);
  engine.StepFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"loadShow", "playFinish", "rewardFinish", "close", "rewardFinish"}));
  EXPECT_TRUE(SDKGaming::instance->IsBound(id));
  // The late reward did not end the entry early; it was still bound just before this, and only the
  // elapsed grace time removes it.
  engine.Advance(sdk::PlatformUtil::AdRewardGraceSeconds() + 0.1);
  EXPECT_FALSE(SDKGaming::instance->IsBound(id));
}

TEST_F(SdkFixture, OnlineCounterReportsEachNewMinute) {
  SDKGaming& host = *SDKGaming::instance;
  host.SetOnlineTotalSeconds(119);
  host.SetUploadOnlineMinutes(1);
  // The call adds one second: 119 becomes 120, which is 2 full minutes against 1 reported, so a
  // report goes out. The next call reaches 121, still 2 minutes, and reports nothing.
  host.OnlineTimeUpload();
  EXPECT_EQ(host.OnlineTotalSeconds(), 120);
  EXPECT_EQ(host.UploadOnlineMinutes(), 2);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "online_time");
  EXPECT_EQ(reports[0].second.at("interval"), "2");
  host.OnlineTimeUpload();
  EXPECT_EQ(reports.size(), 1u);
  // The tick routine runs once a second of game time.
  engine.Advance(1.05);
  // 121 plus one tick; the extra 0.05 s passes the one-second mark without reaching a second tick.
  EXPECT_EQ(host.OnlineTotalSeconds(), 122);
}

TEST_F(SdkFixture, AndroidTypedCallsSwallowErrors) {
  auto& util = sdk::PlatformUtil::GetInstance();
  // A Java error must not reach the caller: IsInstalled answers false and leaves one warning that
  // names the method.
  layer->SetError("isInstalled", "boom");
  std::vector<std::string> warnings;
  int hook = engine::log::AddHook([&](engine::log::Level l, const std::string& m, const std::string&) {
    if (l == engine::log::Level::Warning) warnings.push_back(m);
  });
  EXPECT_FALSE(util.IsInstalled("pkg"));
  engine::log::RemoveHook(hook);
  EXPECT_EQ(warnings, std::vector<std::string>{"调用java方法isInstalled出现异常:boom"});
  layer->SetResult("getAdId", std::string("00000000-0000-0000-0000-000000000000"));
  EXPECT_EQ(util.GetAdId(), std::string());
  layer->SetResult("getAdId", std::string("abc"));
  EXPECT_EQ(util.GetAdId(), std::string("abc"));
  // No result was set for this call, so the number falls back to 0.
  EXPECT_EQ(util.GetVersionCode(), 0);
}
