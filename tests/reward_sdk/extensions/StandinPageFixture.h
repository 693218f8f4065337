/*
 * Prepares the surroundings an extension page needs and records what happens there. SetUp installs
 * the toolkit, writes stub views and registries to a temporary root and replaces the view services
 * with callbacks that append to the journal. Listeners write to the same journal, so outcomes,
 * events and banner calls stand in the order they happened. Control, and Requests on top of it,
 * ask the server what it received or tell it how to answer. TearDown takes the process-wide
 * settings back, because the callbacks and the log hook hold a pointer to this fixture.
 */
#pragma once
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Template.h"
#include "platform/tween/MediaModule.h"
#include "platform/ui/UiModule.h"
#include "reward_sdk/core/views/SDKResConfig.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "tests/frame/TempAssetsRoot.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"
#include "tests/reward_sdk/core/StandinSdkFixture.h"

// The stand-in fixture with the UI toolkit, the view manager over stub registries (scene rows, and extension
// rows NewLuckyWheel and BonusPool on a bare page), a journal of listener outcomes, event reports and banner
// calls, and the log lines.
class StandinPageFixture : public StandinSdkFixture {
 protected:
  void SetUp() override {
    StandinSdkFixture::SetUp();
    engine::InstallUi();
    engine::InstallMedia(engine);
    Drelmo::Sorvik::QXSDKExtends::QXSDKExtends::Install();
    root = std::make_unique<TempAssetsRoot>("extends-pages");
    WriteStubViews(root->dir().string());
    root->Write("sdk/registries/SDKExtendsResConfig.json",
                R"({"uiConfig":[{"type":"NewLuckyWheel","view":"stub/Page"},{"type":"BonusPool","view":"stub/Page"}]})");
    root->Write("stub/Page.json", R"({"name":"StubPage","components":[{"type":"Canvas"},{"type":"QXExtendsView"}]})");
    // The cache and the registries are emptied after the stub files are written, so that views and
    // rows loaded by an earlier test are not used in their place.
    engine::Template::ClearCache();
    sdk::ResetSdkRegistries();
    sdk::SDKUIManager::ResetForTest();
    sdk::SDKViewServices::ResetDefaults();
    // The callbacks have to come after ResetDefaults, which would otherwise put the default
    // services back over them.
    sdk::SDKViewServices::hideBanner = [this](const std::string& e) { journal.push_back("hideBanner:" + e); };
    sdk::SDKViewServices::showBanner = [this](const std::string& e) { journal.push_back("showBanner:" + e); };
    sdk::SDKViewServices::trackEvent = [this](const std::string& name, const sdk::SDKViewServices::Props& props,
                                              std::function<void()> success) {
      std::string line = "event:" + name;
      // An event "pay" with the property amount 0.5 becomes the entry "event:pay amount=0.5".
      for (const auto& [k, v] : props) line += " " + k + "=" + v;
      journal.push_back(line);
      // Success runs inside the call itself, so whatever the caller hangs on it is done before
      // trackEvent returns.
      if (success) success();
    };
    logHook = engine::log::AddHook([this](engine::log::Level, const std::string& line, const std::string&) {
      logs.push_back(line);
    });
  }
  void TearDown() override {
    // The hook writes to logs through this fixture, so it goes first and lines logged by the rest
    // of the teardown are not collected.
    engine::log::RemoveHook(logHook);
    sdk::SDKUIManager::ResetForTest();
    engine.StepFrames(1);
    sdk::SDKViewServices::ResetDefaults();
    root.reset();
    sdk::ResetSdkRegistries();
    engine::Template::ClearCache();
    StandinSdkFixture::TearDown();
  }

  std::shared_ptr<JournalListener> Listener(const std::string& tag) {
    return std::make_shared<JournalListener>(journal, tag);
  }
  // A call to the stand-in's control surface; the reply's data.
  nlohmann::json Control(const std::string& method, const std::string& path, const nlohmann::json& body = {}) {
    httplib::Client client(host_);
    // Every method other than GET is sent as a POST, and the body is used only there.
    auto res = method == "GET" ? client.Get(("/__control/" + path).c_str())
                               : client.Post(("/__control/" + path).c_str(), body.dump(), "application/json");
    if (!res) return {};
    // Parsing with exceptions off turns a malformed reply into a value that is not an object, so
    // it ends as null, like a reply without data.
    auto j = nlohmann::json::parse(res->body, nullptr, false);
    return j.is_object() && j.contains("data") ? j["data"] : nlohmann::json();
  }
  // How many requests the stand-in received on that path.
  size_t Requests(const std::string& path) {
    nlohmann::json list = Control("GET", "requests?path=" + path);
    // The list comes either bare or under "requests", and an object without that key counts as 0.
    return list.is_array() ? list.size() : list.value("requests", nlohmann::json::array()).size();
  }
  bool Logged(const std::string& part) const {
    // A part of a line is enough for a match, so a check can leave out the text around it.
    for (const auto& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Journal entries that are listener outcomes or events (banner calls left out).
  std::vector<std::string> Outcomes() const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    for (const auto& e : journal)
      if (e.rfind("hideBanner:", 0) != 0 && e.rfind("showBanner:", 0) != 0) out.push_back(e);
    return out;
  }

  std::unique_ptr<TempAssetsRoot> root;
  std::vector<std::string> journal;
  std::vector<std::string> logs;
  int logHook = 0;
};
