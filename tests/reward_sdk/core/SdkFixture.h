#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/android/ScriptedLayer.h"
#include "platform/scene/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"

namespace sdk = Drelmo::Sorvik::QXSDK;

// A headless engine with the scripted Android layer, an in-memory store, a recording transport and a settable
// server clock.
class SdkFixture : public ::testing::Test {
 protected:
  struct Sent {
    sdk::SdkHttpRequest request;
    std::function<void(const sdk::SdkHttpResult&)> done;
  };

  void SetUp() override {
    engine::json::Json settings = {
        {"server", {{"testHost", "http://127.0.0.1:9"}, {"productionHost", "https://prod.example"},
                    {"centerHost", "https://center.example"}}},
        {"keys", {{"signingKey", "K3y16charsSecret"}}}};
    engine::Settings::Reset(settings);
    engine::KeyValueStore::OpenInMemory();
    reports.clear();
    sent.clear();
    sdk::FrameConst::Reset();
    sdk::SDKServices::ResetDefaults();
    sdk::SDKServices::nowTime = [this] { return sdk::SdkDateTime::FromSystemClock(now); };
    sdk::SDKServices::report = [this](const std::string& name, const sdk::SDKServices::Props& props) {
      reports.emplace_back(name, props);
    };
    sdk::PlatformUtil::SetInstance(nullptr);
    layer = std::make_shared<engine::android::ScriptedLayer>();
    engine::android::SetLayer(layer);
    sdk::SDKTool::SetSender([this](const sdk::SdkHttpRequest& r, std::function<void(const sdk::SdkHttpResult&)> d) {
      sent.push_back({r, std::move(d)});
    });
    sdk::SDKGaming::Ensure();
  }
  void TearDown() override {
    sdk::SDKTool::ResetSender();
    sdk::PlatformUtil::SetInstance(nullptr);
    engine::android::SetLayer(nullptr);
    sdk::FrameConst::Reset();
  }

  void Answer(size_t i, int status, std::string body, std::string error = "") {
    sent.at(i).done(sdk::SdkHttpResult{status, std::move(body), std::move(error)});
  }
  void LogIn() {
    sdk::FrameConst::SetLoginInfo(sdk::LoginInfo{});
    sdk::FrameConst::SetAdHeader(R"({"prdId":"18","deviceId":"d1"})");
  }

  engine::Engine engine;
  std::shared_ptr<engine::android::ScriptedLayer> layer;
  std::vector<Sent> sent;
  std::vector<std::pair<std::string, sdk::SDKServices::Props>> reports;
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
};
