#pragma once
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/AppComposition.h"
#include "platform/android/AndroidBridge.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/scene/Engine.h"
#include "platform/settings/Paths.h"
#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/MediaModule.h"
#include "platform/ui/UiModule.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "standins/Server.h"
#include "tests/TestPaths.h"

// The whole program booted headless against the stand-in server on an ephemeral loopback port. SetUp starts the
// stand-in; Boot loads the packed settings (with overrides) and starts the program.
class AppStandinFixture : public ::testing::Test {
 protected:
  using Json = nlohmann::json;

  void SetUp() override {
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("pellory-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    standin::Options o;
    o.dbPath = (dir / "standin.sqlite").string();
    o.seedPath = SourcePath("/assets/standin/seed.json");
    o.filesDir = SourcePath("/assets/standin/files");
    o.signingKey = standin::SettingsText(SourcePath("/assets/settings.json"), "keys.signingKey");
    server = std::make_unique<standin::Server>(o);
    port = server->Start(0);
    ASSERT_GT(port, 0);
    control = std::make_unique<httplib::Client>("127.0.0.1", port);
  }
  void Boot(std::vector<std::pair<std::string, std::string>> overrides = {}) {
    overrides.emplace_back("server.override", "http://127.0.0.1:" + std::to_string(port));
    overrides.emplace_back("app.dataDir", dir.string());
    std::string error;
    ASSERT_TRUE(engine::Settings::Load(SourcePath("/assets/settings.json"), overrides, &error)) << error;
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::KeyValueStore::Open(dir.string());
    Drelmo::Sorvik::QXSDK::PlatformUtil::SetInstance(nullptr);
    engine::android::SetLayer(nullptr);
    engine::InstallServices(engine);
    engine::InstallMedia(engine);
    engine::InstallUi();
    ASSERT_TRUE(AppComposition::Boot());
  }
  void TearDown() override {
    EndProgram();
    server->Stop();
    std::filesystem::remove_all(dir);
  }
  // The program quits as a phone stops an app (focus loss, pause, the store closed) once its requests have
  // landed, and starts again on the same data folder and stand-in. `killed`: it ends without being told (as by a
  // kill -9 between frames: the store keeps what earlier frames committed).
  void Restart(std::vector<std::pair<std::string, std::string>> overrides = {}, bool killed = false) {
    StepUntil([] { return engine::HttpClient::Default().inFlight() == 0; });
    if (!killed) engine.Stop();
    EndProgram();
    engine.~Engine();
    new (&engine) engine::Engine();
    Boot(std::move(overrides));
  }
  void EndProgram() {
    engine::android::SetLayer(nullptr);
    Drelmo::Sorvik::QXSDK::PlatformUtil::SetInstance(nullptr);
    // The SDK's process-wide state goes with the program, so the next boot starts afresh.
    namespace sdk = Drelmo::Sorvik::QXSDK;
    sdk::FrameConst::Reset();
    sdk::SDKUIManager::ResetForTest();
    sdk::EnterSDKConfigManager::ResetForTest();
    sdk::ConfigManager::Reset();
    sdk::PlayerInfo::Reset();
    sdk::AdModel::Reset();
    engine::KeyValueStore::Close();
  }
  // Steps frames (waiting for in-flight requests like a real frame would) until `done` or `frames` ran out.
  bool StepUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      if (engine::HttpClient::Default().inFlight() > 0) engine::HttpClient::Default().WaitForActivity(20);
      engine.StepFrames(1);
    }
    return done();
  }
  Json Requests() {
    auto res = control->Get("/__control/requests");
    return res ? Json::parse(res->body, nullptr, false) : Json();
  }
  // A /__control/ call; the envelope's data.
  Json Standin(const std::string& method, const std::string& what, const Json& body = Json::object()) {
    auto res = method == "GET" ? control->Get(("/__control/" + what).c_str())
                               : control->Post(("/__control/" + what).c_str(), body.dump(), "application/json");
    EXPECT_TRUE(res && res->status == 200) << what;
    return res ? Json::parse(res->body, nullptr, false).value("data", Json()) : Json();
  }
  // Scenario commands run against the live program (tap, type, expect-...); false when one fails.
  bool Play(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    engine::ScenarioRunner runner(engine, nullptr, out, err);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
      ++n;
      if (!runner.RunLine(line, n)) {
        ADD_FAILURE() << err.str();
        return false;
      }
      StepUntil([] { return engine::HttpClient::Default().inFlight() == 0; }, 200);
    }
    return true;
  }

  engine::Engine engine;
  std::filesystem::path dir;
  int port = 0;
  std::unique_ptr<standin::Server> server;
  std::unique_ptr<httplib::Client> control;
};
