#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Template.h"
#include "platform/tween/MediaModule.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiModule.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKResConfig.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "tests/reward_sdk/core/SdkFixture.h"
#include "tests/TestPaths.h"

// A listener that writes each event into a shared journal, as "<tag>:<event>".
class JournalListener : public sdk::SDKViewLifeListener {
 public:
  JournalListener(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void OnShow() override { journal_.push_back(tag_ + ":show"); }
  void OnOpen() override { journal_.push_back(tag_ + ":open"); }
  void OnFail(const std::string& e) override { journal_.push_back(tag_ + ":fail(" + e + ")"); }
  void OnHide() override { journal_.push_back(tag_ + ":hide"); }
  void OnDestroy() override { journal_.push_back(tag_ + ":destroy"); }

 private:
  std::vector<std::string>& journal_;
  std::string tag_;
};

// The SDK fixture with the UI toolkit and tweens, fresh view manager, configuration manager and scene models,
// spies on the banner calls and event reports, and a settable local clock.
class SdkViewFixture : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    engine::InstallUi();
    engine::InstallMedia(engine);
    engine::Template::ClearCache();
    sdk::ResetSdkRegistries();
    sdk::SDKUIManager::ResetForTest();
    sdk::EnterSDKConfigManager::ResetForTest();
    sdk::ResetSceneModels();
    sdk::QXToastView::Instance.reset();
    sdk::SDKViewServices::ResetDefaults();
    sdk::SDKViewServices::hideBanner = [this](const std::string& e) { journal.push_back("hideBanner:" + e); };
    sdk::SDKViewServices::showBanner = [this](const std::string& e) { journal.push_back("showBanner:" + e); };
    sdk::SDKViewServices::showNative = [this](const std::string& e, engine::GraphicRaycaster*) {
      journal.push_back("showNative:" + e);
    };
    sdk::SDKViewServices::hideNative = [this](const std::string& e) { journal.push_back("hideNative:" + e); };
    sdk::SDKViewServices::trackEvent = [this](const std::string& name, const sdk::SDKViewServices::Props& props,
                                              std::function<void()> success) {
      tracked.emplace_back(name, props);
      if (success) success();
    };
    sdk::SDKViewServices::updateScore = [this](const std::string& code, double coin) {
      journal.push_back("score:" + code + "=" + std::to_string(static_cast<long long>(coin)));
    };
    sdk::SDKViewServices::localNow = [this] { return local; };
    logHook = engine::log::AddHook([this](engine::log::Level, const std::string& line, const std::string&) {
      logs.push_back(line);
    });
  }
  void TearDown() override {
    engine::log::RemoveHook(logHook);
    sdk::SDKUIManager::ResetForTest();
    sdk::ResetSdkRegistries();
    sdk::SDKViewServices::ResetDefaults();
    engine::Template::ClearCache();
    SdkFixture::TearDown();
  }

  std::shared_ptr<JournalListener> Listener(const std::string& tag) {
    return std::make_shared<JournalListener>(journal, tag);
  }
  // A login record with every core scene switched on.
  void LogInWithScenes() {
    sdk::LoginInfo info;
    auto& s = info.configDto.gameScenesMap;
    s.Openbox__float = s.Openbox__bubble = s.Openbox__popup = s.Openbox__offline = s.Slot = s.LuckyScratch = 1;
    sdk::FrameConst::SetLoginInfo(info);
    sdk::FrameConst::SetAdHeader(R"({"prdId":"18","deviceId":"d1"})");
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  void AdvanceLocal(double seconds) {
    local += std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
  }

  std::vector<std::string> journal;
  std::vector<std::pair<std::string, sdk::SDKViewServices::Props>> tracked;
  std::vector<std::string> logs;
  int logHook = 0;
  std::chrono::system_clock::time_point local = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600));
};

// Registries whose scene rows all point at a stub view (canvas and view base), with the real toast template.
inline void WriteStubViews(const std::string& dir) {
  auto write = [&dir](const std::string& path, const std::string& text) {
    std::filesystem::path full = std::filesystem::path(dir) / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
  };
  std::string rows;
  for (const char* type : {"FloatBox", "BubbleBox", "PopupBox", "OfflineBox", "SignIn", "Slot", "Turntable",
                           "ScratchCard", "Settlement", "Loading", "AdLoad", "AdLimit"})
    rows += std::string(rows.empty() ? "" : ",") + R"({"type":")" + type + R"(","view":"stub/Scene"})";
  rows += R"(,{"type":"Toast","view":"stub/Toast","showType":"Top"})";
  write("sdk/registries/SDKResConfig.json", R"({"uiConfig":[)" + rows + "]}");
  write("stub/Scene.json", R"({"name":"StubScene","components":[{"type":"Canvas"},{"type":"QXView"}]})");
  std::ifstream toast(SourcePath("/assets/sdk/views/core/QXToastView.json"), std::ios::binary);
  write("stub/Toast.json", std::string(std::istreambuf_iterator<char>(toast), {}));
}
