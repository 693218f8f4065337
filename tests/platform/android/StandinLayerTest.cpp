#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "platform/android/StandinLayer.h"
#include "platform/device/Device.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiModule.h"
#include "platform/scene/Engine.h"
#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/login/SDKBoot.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"

namespace sdk = Drelmo::Sorvik::QXSDK;

namespace {

// A loopback reward server that answers the layer's login.
class LoginServer {
 public:
  LoginServer() {
    // The e-mail deliberately contains a bar, to show that splitting the reply leaves the account
    // JSON whole.
    server.Post("/standin/login", [this](const httplib::Request& rq, httplib::Response& rs) {
      lastBody = rq.body;
      rs.set_content(
          R"({"code":0,"data":{"loginInfo":{"accountDto":{"userId":7,"email":"x|y"},)"
          R"("configDto":{"gameScenesMap":{"Slot":1}}},"header":{"prdId":"18","deviceId":"d","token":"t"}}})",
          "application/json");
    });
    // One request per connection: a kept-alive connection could otherwise hold a server worker and
    // delay the join in the destructor.
    server.set_keep_alive_max_count(1);
    port = server.bind_to_any_port("127.0.0.1");
    // The port is bound before the thread starts, so it is already known here. The wait below
    // makes sure the server is listening before a request or a stop can reach it.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoginServer() {
    // stop() makes listen_after_bind return; without it the join would block forever.
    server.stop();
    thread.join();
  }
  httplib::Server server;
  int port = 0;
  std::thread thread;
  // Written on the server thread; the test reads it after the reply has arrived.
  std::string lastBody;
};

class StandinLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InstallUi();
    engine::KeyValueStore::OpenInMemory();
    // An ad lasts 2 seconds and one rewarded ad per day is allowed, which the ad test relies on
    // for its timings and its limit. The server address uses the port picked when the fixture was
    // constructed.
    engine::Settings::Reset({{"server", {{"override", "http://127.0.0.1:" + std::to_string(server.port)}}},
                             {"android", {{"ad", {{"durationSeconds", 2}, {"dailyCap", 1}}}}}});
    engine::InstallServices(engine);
    sdk::FrameConst::Reset();
    sdk::SDKServices::ResetDefaults();
    // These two hooks are replaced after ResetDefaults so that the empty versions are the ones
    // left in place during the test.
    sdk::SDKServices::report = [](const std::string&, const sdk::SDKServices::Props&) {};
    sdk::SDKServices::getEnterSdkConfig = [](auto) {};
    sdk::PlatformUtil::SetInstance(nullptr);
    layer = std::make_shared<engine::android::StandinLayer>();
    // Installed before any SDK call, so that the calls made through PlatformUtil find this layer
    // and the tests can inspect it through the same pointer.
    engine::android::SetLayer(layer);
    sdk::SDKGaming::Ensure();
  }
  void TearDown() override {
    engine::android::SetLayer(nullptr);
    sdk::FrameConst::Reset();
  }
  // Steps frames until done() holds, for at most 400 rounds. The frame lets the engine deliver
  // callbacks and the 2 ms sleep gives the server thread real time, so a failing wait gives up
  // after roughly 0.8 seconds plus the cost of the frames. The final done() also accepts a
  // condition met on the last round.
  template <class F>
  bool StepUntil(F done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      engine.StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  // Declared first, so it is constructed before SetUp needs its port and destroyed after the
  // engine and the layer.
  LoginServer server;
  engine::Engine engine;
  std::shared_ptr<engine::android::StandinLayer> layer;
};

}  // namespace

TEST_F(StandinLayerTest, LoginReplyArrivesOnALaterFrameInThreeParts) {
  std::string reply;
  sdk::PlatformUtil::GetInstance().SDKInit([&](const std::string& r) { reply = r; });
  EXPECT_EQ(reply, "");  // never inside the call
  ASSERT_TRUE(StepUntil([&] { return !reply.empty(); }));
  auto parts = sdk::SDKGaming::SplitParts(reply);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0], "1");
  EXPECT_NE(parts[1].find("\"x|y\""), std::string::npos);
  EXPECT_EQ(parts[2], R"({"prdId":"18","deviceId":"d","token":"t"})");
  EXPECT_NE(server.lastBody.find("\"loginConfig\""), std::string::npos);

  // Through the SDK entry: the record and the header are stored.
  bool ok = false;
  // The first login used PlatformUtil directly and got the raw string; this one goes through
  // QXSDK, which parses it and fills FrameConst.
  sdk::QXSDK::SDKInit([&](const sdk::LoginInfo&) { ok = true; }, nullptr, false);
  ASSERT_TRUE(StepUntil([&] { return ok; }));
  EXPECT_EQ(sdk::FrameConst::loginInfo->accountDto.userId, 7);
  EXPECT_EQ(sdk::FrameConst::AdHeader(), R"({"prdId":"18","deviceId":"d","token":"t"})");
}

TEST_F(StandinLayerTest, RewardedAdCallbackOrderAndDailyCap) {
  std::vector<std::string> events;
  auto& util = sdk::PlatformUtil::GetInstance();
  // A video closed before its end brings no reward and does not count.
  engine::Settings::Set("android.ad.failure", "skipped");
  // The second argument selects the kind of ad: "0" is rewarded here and "1", further down, is an
  // interstitial.
  util.PlayAd("Slot", "0", "size_smart", [&](const std::string& e) { events.push_back(e); });
  engine.Advance(3.5);
  EXPECT_EQ(events, (std::vector<std::string>{"loadShow", "close"}));
  EXPECT_EQ(layer->adsWatchedToday(), 0);
  engine::Settings::Set("android.ad.failure", "");
  events.clear();
  util.PlayAd("Slot", "0", "size_smart", [&](const std::string& e) { events.push_back(e); });
  engine.StepFrames(1);
  EXPECT_EQ(events, std::vector<std::string>{"loadShow"});
  engine.Advance(1.5);
  EXPECT_EQ(events.size(), 1u);
  ASSERT_NE(engine.world().Find("AdOverlay(Clone)"), nullptr) << "the ad covers the screen while it plays";
  // About 1.52 of the 2 seconds have passed, and the remaining 0.48 is shown rounded up.
  EXPECT_EQ(engine.world().Find("AdOverlay(Clone)/Countdown")->GetComponent<engine::Text>()->text(), "1");
  engine.Advance(1);
  // The reward comes after the end of the video and before the close.
  EXPECT_EQ(events, (std::vector<std::string>{"loadShow", "playFinish", "rewardFinish", "close"}));
  EXPECT_EQ(engine.world().Find("AdOverlay(Clone)"), nullptr);
  EXPECT_EQ(layer->adsWatchedToday(), 1);
  events.clear();
  util.PlayAd("Slot", "0", "size_smart", [&](const std::string& e) { events.push_back(e); });
  engine.StepFrames(1);
  // The one completed video used up the cap of 1. The refused call still answers, and no loadShow
  // precedes the failure.
  EXPECT_EQ(events, (std::vector<std::string>{"adLimit", "loadFail"}));
  events.clear();
  util.PlayAd("Slot", "1", "size_smart", [&](const std::string& e) { events.push_back(e); });
  engine.Advance(2.5);
  EXPECT_EQ(events, (std::vector<std::string>{"loadShow", "playFinish", "close"}));  // interstitials are not capped
  engine.Advance(sdk::PlatformUtil::AdRewardGraceSeconds());  // entries stay for a reward sent after "close"
  EXPECT_EQ(sdk::SDKGaming::instance->BoundCount(), 0u);
}

TEST_F(StandinLayerTest, EventsAreKeptAndAnswered) {
  std::string reply;
  // Calls PlatformUtil directly, so the fixture's empty report hook is not involved.
  sdk::PlatformUtil::GetInstance().ReportEvent("sdk_login", {{"is_successful", "1"}},
                                               [&](const std::string& r) { reply = r; });
  engine.StepFrames(1);
  EXPECT_EQ(reply, "1");
  ASSERT_EQ(layer->events().size(), 1u);
  EXPECT_EQ(layer->events()[0].name, "sdk_login");
  EXPECT_EQ(layer->events()[0].values["is_successful"], "1");
}

TEST_F(StandinLayerTest, AShareAnswersOnALaterFrameAndFillsTheClipboard) {
  bool ok = false;
  // A login has to finish first, because the invite code is written into the stored loginInfo.
  sdk::QXSDK::SDKInit([&](const sdk::LoginInfo&) { ok = true; }, nullptr, false);
  ASSERT_TRUE(StepUntil([&] { return ok; }));
  sdk::FrameConst::loginInfo->accountDto.inviteCode = "K7Q2";
  sdk::PlatformUtil::shareConfig = [] {
    sdk::InviteShareConfig c;
    c.ShareContentDefault = "Pop bubbles with me!";
    c.ShareContents = {{"TH", "Pop with me in Thai"}};
    return c;
  };
  struct Case {
    const char* country;
    // Thailand has its own text; Indonesia has no entry and falls back to the default. The invite
    // code follows after a space.
    const char* clipboard;
  } cases[] = {{"TH", "Pop with me in Thai K7Q2"}, {"ID", "Pop bubbles with me! K7Q2"}};
  for (const Case& c : cases) {
    sdk::PlatformUtil::currentCountry = [&c] { return std::string(c.country); };
    engine::Device::SetClipboard("");
    std::string reply;
    sdk::PlatformUtil::GetInstance().Invite([&](const std::string& r) { reply = r; });
    EXPECT_EQ(reply, "") << "answered on a later frame";
    // The clipboard is filled inside the call, although the answer waits for a later frame.
    EXPECT_EQ(engine::Device::Clipboard(), c.clipboard);
    ASSERT_TRUE(StepUntil([&] { return !reply.empty(); }));
    EXPECT_EQ(reply, "1");
    ASSERT_FALSE(layer->events().empty());
    EXPECT_EQ(layer->events().back().kind, "share");
    EXPECT_EQ(layer->events().back().values["inviteCode"], "K7Q2");
  }
  // Both hooks are static and outlive the test, and the country hook holds a reference to the loop
  // variable, so they are replaced before leaving.
  sdk::PlatformUtil::shareConfig = [] { return sdk::InviteShareConfig{}; };
  sdk::PlatformUtil::currentCountry = [] { return std::string(); };
}

TEST_F(StandinLayerTest, BootInstallsTheLayerAndTheLoginGoesThroughIt) {
  // Removes the fixture's layer, so the one found at the end must come from Install.
  engine::android::SetLayer(nullptr);
  sdk::SDKBoot::Install();
  bool loggedIn = false;
  sdk::QXSDK::SDKInit([&](const sdk::LoginInfo&) { loggedIn = true; }, [] {}, true);
  ASSERT_TRUE(StepUntil([&] { return loggedIn; }));
  EXPECT_TRUE(sdk::FrameConst::loginInfo);
  EXPECT_TRUE(engine::android::GetLayer());
}

TEST_F(StandinLayerTest, APartnerAppTakesTheFocusUntilThePlayerComesBack) {
  engine::Settings::Set("android.partnerAppSeconds", 1.0);
  // Accepts any address without opening anything, so the test never leaves the process.
  engine::Device::SetUrlOpener([](const std::string&) { return true; });
  struct Case {
    const char* what;
    std::function<void()> open;
  } cases[] = {
      {"partner shop", [] { sdk::PlatformUtil::GetInstance().OpenLazada("lazada://shop", "https://shop.example.test/c"); }},
      {"OKSpin placement", [] { sdk::PlatformUtil::GetInstance().OpenOKSpin("9001"); }},
  };
  for (const Case& c : cases) {
    // The previous case must have given the focus back, or the check after open() would prove
    // nothing.
    ASSERT_TRUE(engine::Device::focused()) << c.what;
    c.open();
    EXPECT_FALSE(engine::Device::focused()) << c.what;
    engine.Step(0.5);
    EXPECT_FALSE(engine::Device::focused()) << c.what;
    // 0.5 + 0.6 = 1.1 seconds, just past the configured 1.0.
    engine.Step(0.6);
    EXPECT_TRUE(engine::Device::focused()) << c.what;
  }
  engine::Device::SetUrlOpener(nullptr);
}
