/*
 * Points two page types at one bare view, drops what was cached, and logs in, so a test starts
 * from known state. The remaining helpers read results back from the screen, the log and the
 * journal. Log and journal are read from their start, so a test that repeats an action clears them
 * first to see only the new entries.
 */
#pragma once
#include <string>

#include "platform/settings/Settings.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"
#include "tests/reward_sdk/extensions/StandinPageFixture.h"

// The stand-in page fixture with bare pages for the points mall and the envelope's reward pop-up, fresh mall and
// envelope models, logged in.
class MallPagesFixture : public StandinPageFixture {
 protected:
  using Mall = Drelmo::Sorvik::QXSDKExtends::QXPointsMallModel;
  using Novice = Drelmo::Sorvik::QXSDKExtends::NoviceTaskModel;
  static constexpr const char* kEnvelope = "/overseas_game_service/api/new_user_envelope";
  static constexpr const char* kTakeCoin = "/overseas_game_service/api/new_user_envelope/take_coin";
  static constexpr const char* kPage = "/overseas_game_service/api/ad_rebate/V1";
  static constexpr const char* kRecords = "/overseas_pay_service/api/pointsWithdraw/withdrawRecord";

  void SetUp() override {
    StandinPageFixture::SetUp();
    // Needs the base set-up to have run, since the write goes through its root; the two resets
    // below follow the write so the next lookup reads this registry.
    root->Write("sdk/registries/SDKExtendsResConfig.json",
                R"({"uiConfig":[{"type":"PointsMall","view":"stub/Page"},{"type":"NoviceTaskReward","view":"stub/Page"}]})");
    engine::Template::ClearCache();
    sdk::ResetSdkRegistries();
    Mall::ResetInstance();
    Novice::ResetInstance();
    LogIn();
  }
  void TearDown() override {
    Mall::ResetInstance();
    Novice::ResetInstance();
    StandinPageFixture::TearDown();
  }
  bool Shown(Drelmo::Sorvik::QXSDKExtends::ExtendsSceneType type) {
    return sdk::SDKUIManager::Instance().IsShow(ViewKey(type));
  }
  engine::GameObject* Loading() { return sdk::SDKUIManager::Instance().GetView(sdk::SceneType::Loading); }
  // A loading view that does not exist counts as not up, just like an inactive one.
  bool LoadingUp() { return Loading() && Loading()->activeSelf(); }
  // The values of each logged report of that event, as logged ({"key":"value",...}).
  std::vector<std::string> Reports(const std::string& name) const {
    // The separator after the name makes the match exact: asking for "novice_task_page_show" does
    // not return "novice_task_page_show_fail".
    const std::string head = "<color=#737373>上报事件：" + name + ", 属性：";
    std::vector<std::string> out;
    for (const auto& l : logs)
      if (auto at = l.find(head); at != std::string::npos) {
        std::string rest = l.substr(at + head.size());
        out.push_back(rest.substr(0, rest.rfind("</color>")));
      }
    return out;
  }
  // Journal entries that start with prefix.
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : Outcomes())
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }
};
