#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "reward_sdk/extensions/framework/GameServices.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/player/GameCoinSync.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallView.h"
#include "tests/app/AppStandinFixture.h"

namespace coins {

namespace sdk = Drelmo::Sorvik::QXSDK;
namespace ext = Drelmo::Sorvik::QXSDKExtends;
using ext::QXCurrencyMallModel;

inline constexpr const char* kDevice = "coin-device";
inline const std::string kTotal = "/overseas_game_service/api/custom_coin";
inline const std::string kReport = "/overseas_game_service/api/custom_withdraw";
inline const std::string kApply = "/overseas_game_service/api/game/withdraw/apply";

// The real program against the stand-in with a US player (a claim goes straight to the card), restarted on the
// same data folder: the game coin the device showed and the one the stand-in holds stay one balance.
class GameCoinFixture : public AppStandinFixture {
 protected:
  void SetUp() override {
    AppStandinFixture::SetUp();
    logHook = engine::log::AddHook([this](engine::log::Level, const std::string& line, const std::string&) {
      logs.push_back(line);
    });
  }
  void TearDown() override {
    engine::log::RemoveHook(logHook);
    AppStandinFixture::TearDown();
  }
  std::vector<std::pair<std::string, std::string>> Settings() {
    return {{"device.country", "US"}, {"android.deviceId", kDevice}, {"sdk.newLuckyWheel.off", "true"}};
  }
  // Started (or started again) until the login's custom-coin total has been answered.
  void Started(bool again = false, bool killed = false) {
    const int totals = Count(kTotal);
    if (again) Restart(Settings(), killed);
    else Boot(Settings());
    ASSERT_TRUE(StepUntil([this, totals] {
      return engine.world().Find("UIMain(Clone)") != nullptr && Count(kTotal) > totals;
    }));
    StepUntil([] { return false; }, 30);
  }
  // The mall opened and, when the page came, its requests landed; false when it did not open.
  bool TryOpenMall() {
    QXCurrencyMallModel::Instance().Show(1);
    StepUntil([this] { return Mall() != nullptr; }, 90);
    StepUntil([] { return false; }, 5);
    return Mall() != nullptr;
  }
  int Count(const std::string& path) {
    Json list = Standin("GET", "requests?path=" + path);
    return list.is_array() ? static_cast<int>(list.size()) : -1;
  }
  Json Ledger() { return Standin("GET", std::string("ledger?deviceId=") + kDevice); }
  double StandinCoins() { return Ledger()["balances"].value("custom_coin", -1.0); }
  std::string Hud() {
    engine::GameObject* o = engine.world().Find("Global/UIRoot/UIMain(Clone)/Top/Coins/coinText");
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "(no HUD)";
  }
  ext::QXCurrencyMallView* Mall() {
    engine::GameObject* o = sdk::SDKUIManager::Instance().GetExtendsView(ext::ViewKey(ext::ExtendsSceneType::CurrencyMall));
    return o ? o->GetComponent<ext::QXCurrencyMallView>() : nullptr;
  }
  void OpenMall() {
    QXCurrencyMallModel::Instance().Show(1);
    ASSERT_TRUE(StepUntil([this] { return Mall() != nullptr; }));
    StepUntil([] { return false; }, 5);
  }
  // A claim of the first money tile (0.5 for 100 coins), until its apply has been answered.
  void Claim() {
    const int applies = Count(kApply);
    TryClaim();
    EXPECT_GT(Count(kApply), applies);
  }
  // The claim tap, its requests landed (a short balance sends nothing).
  void TryClaim() {
    Mall()->ConvertBtnClick();
    for (int i = 0; i < 90; ++i) {
      if (engine::HttpClient::Default().inFlight() > 0) engine::HttpClient::Default().WaitForActivity(20);
      engine.StepFrames(1);
    }
  }
  bool Logged(const std::string& part) const {
    for (const std::string& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> logs;
  int logHook = 0;
};

}  // namespace coins
