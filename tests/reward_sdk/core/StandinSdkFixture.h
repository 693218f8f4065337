#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

#include "platform/android/StandinLayer.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"
#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/ads/SDKViewSeam.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/remote/ConfigManager.h"
#include "standins/Server.h"
#include "tests/TestPaths.h"

namespace sdk = Drelmo::Sorvik::QXSDK;

// The in-process stand-in reward server on a loopback port, the real HTTP transport and the stand-in Android
// layer; LogIn() goes through the SDK's own login.
class StandinSdkFixture : public ::testing::Test {
 protected:
  static constexpr const char* kKey = "SdkStandinKey123";
  static constexpr const char* kDevice = "sdk-device-1";

  void SetUp() override {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("sdk-standin-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    standin::Options o;
    o.dbPath = (dir_ / "standin.sqlite").string();
    o.seedPath = SourcePath("/assets/standin/seed.json");
    o.filesDir = SourcePath("/assets/standin/files");
    o.signingKey = kKey;
    server_ = std::make_unique<standin::Server>(o);
    ASSERT_GT(server_->Start(0), 0);
    host_ = "http://127.0.0.1:" + std::to_string(server_->Port());

    engine::KeyValueStore::OpenInMemory();
    engine::Settings::Reset({{"server", {{"override", host_}, {"testHost", host_}, {"productionHost", host_}}},
                             {"keys", {{"signingKey", kKey}}},
                             {"partners", {{"okspin", {{"host", host_ + "/okspin"}}}}},
                             {"android", {{"deviceId", kDevice}, {"ad", {{"durationSeconds", 2}}}}}});
    engine::InstallServices(engine);
    sdk::FrameConst::Reset();
    sdk::SDKServices::ResetDefaults();
    sdk::SDKServices::getClientConfig = [] {};
    sdk::SDKTool::ResetSender();
    sdk::PlatformUtil::SetInstance(nullptr);
    sdk::AdModel::Reset();
    sdk::PlayerInfo::Reset();
    sdk::ConfigManager::Reset();
    sdk::SDKViewSeam::showView = [this](sdk::SceneType t) { views.push_back("+" + sdk::SceneTypeName(t)); };
    sdk::SDKViewSeam::hideView = [this](sdk::SceneType t) { views.push_back("-" + sdk::SceneTypeName(t)); };
    layer = std::make_shared<engine::android::StandinLayer>();
    engine::android::SetLayer(layer);
    sdk::SDKGaming::Ensure();
  }
  void TearDown() override {
    engine::android::SetLayer(nullptr);
    sdk::SDKViewSeam::Reset();
    sdk::FrameConst::Reset();
    sdk::PlayerInfo::Reset();
    sdk::ConfigManager::Reset();
    server_->Stop();
    server_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Steps frames until `done` holds, at most `frames`. While requests are in flight a frame first waits up to one
  // frame time for them (as the headless runtime does), so a slow loopback reply under load costs real time, not
  // frames of the budget.
  template <class F>
  bool StepUntil(F done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) {
      engine::HttpClient& http = engine::HttpClient::Default();
      if (http.inFlight() > 0)
        http.WaitForActivity(static_cast<int>(engine.frameSeconds() * 1000));
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine.StepFrames(1);
    }
    return done();
  }
  // Steps `frames` frames, then on until no request is in flight: the replies to what those frames asked land
  // however slow the loopback is.
  void StepAndLand(int frames = 0) {
    StepUntil([] { return false; }, frames);
    StepUntil([] { return engine::HttpClient::Default().inFlight() == 0; });
  }
  void LogIn() {
    bool ok = false;
    sdk::QXSDK::SDKInit([&](const sdk::LoginInfo&) { ok = true; }, nullptr, false);
    ASSERT_TRUE(StepUntil([&] { return ok; }));
  }
  // A balance of the logged-in device on the stand-in's ledger (0 when it has none).
  double Balance(const std::string& account) {
    httplib::Client client("127.0.0.1", server_->Port());
    auto res = client.Get(("/__control/ledger?deviceId=" + std::string(kDevice)).c_str());
    if (!res) return -1;
    auto j = nlohmann::json::parse(res->body, nullptr, false);
    const auto& balances = j["data"]["balances"];
    return balances.contains(account) ? balances[account].get<double>() : 0.0;
  }

  // Sets balances of the logged-in device on the stand-in's ledger ({"custom_coin": 5, ...}).
  void SetBalances(nlohmann::json balances) {
    httplib::Client client("127.0.0.1", server_->Port());
    nlohmann::json body = {{"deviceId", kDevice}, {"balances", std::move(balances)}};
    auto res = client.Post("/__control/balances", body.dump(), "application/json");
    ASSERT_TRUE(res && res->status == 200);
  }
  // Injects a fault on the stand-in ({"path", "code", "msg", "http_status", ...}).
  void Fault(nlohmann::json fault) {
    httplib::Client client("127.0.0.1", server_->Port());
    auto res = client.Post("/__control/faults", fault.dump(), "application/json");
    ASSERT_TRUE(res && res->status == 200);
  }
  // Names of the events the Android layer received.
  std::vector<std::string> EventNames() const {
    std::vector<std::string> out;
    for (const auto& e : layer->events()) out.push_back(e.name);
    return out;
  }

  engine::Engine engine;
  std::shared_ptr<engine::android::StandinLayer> layer;
  std::vector<std::string> views;
  std::string host_;

 private:
  std::filesystem::path dir_;
  std::unique_ptr<standin::Server> server_;
};
