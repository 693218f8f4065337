#pragma once
#include <string>
#include <vector>

#include <algorithm>

#include "frame/data/Data.h"
#include "frame/startup/FrameModule.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/extensions/framework/GameServices.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/scenes/QXRewardView.h"
#include "tests/reward_sdk/scenes/cashout/CashoutFixture.h"

// The packed reward pop-up and boxes over the scripted Android layer: native ads on, the game's coin flights and
// box payments recorded, the HUD's display rate 10000.
class RewardFixture : public CashoutFixture {
 protected:
  void SetUp() override {
    CashoutFixture::SetUp();
    InstallFrame();
    engine::Settings::Set("sdk.loginConfig", {{"topOnConfig", {{"nativeUnitId", "native-1"}}}});
    layer->SetResult("showNative", true);
    sdk::AdModel::Reset();
    sdk::ConfigManager::Reset();
    sdk::QXRewardView::Reset();
    engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 0);
    Drelmo::Sorvik::QXSDKExtends::QXCurrencyMallModel::SetGameCoinShowRate(10000);
    using Drelmo::Sorvik::QXSDKExtends::GameServices;
    GameServices::flyCoin = [this](double amount) { flights.push_back(amount); };
    GameServices::showBoxReward = [this] { ++boxPayments; };
    LogInAs("EUR");
  }
  void TearDown() override {
    Drelmo::Sorvik::QXSDKExtends::GameServices::ResetDefaults();
    sdk::QXRewardView::Reset();
    sdk::AdModel::Reset();
    CashoutFixture::TearDown();
  }

  // Answers the n-th rewarded or interstitial play with the results, in order.
  void AdReplies(size_t play, std::initializer_list<const char*> results) {
    for (const char* r : results) layer->Reply(layer->IdOf("playAd", play), r);
    engine.StepFrames(1);
  }
  size_t Plays() const { return layer->CallsOf("playAd").size(); }
  std::string PlayPlacement(size_t play) const {
    return engine::android::ArgText(layer->CallsOf("playAd").at(play).args, 1);
  }
  std::string PlayType(size_t play) const {
    return engine::android::ArgText(layer->CallsOf("playAd").at(play).args, 2);
  }
  // Answers the last ad-rebate request.
  void Rebate(double addCoin, double addBonus = 0) {
    Reply("/api/ad_rebate/finished", R"({"code":0,"data":{"addCoin":)" + std::to_string(addCoin) +
                                         R"(,"coin":100,"addBonus":)" + std::to_string(addBonus) + R"(,"bonus":3}})");
    engine.StepFrames(1);
  }
  size_t Count(const std::string& event) const {
    size_t n = 0;
    for (const auto& e : EventNames()) n += e == event;
    return n;
  }
  engine::GameObject* RewardPage() { return CommonView(sdk::SceneCommonType::RewardView); }
  size_t NativeShows() const { return layer->CallsOf("showNative").size(); }
  static int NativeEntrances(const std::string& page) {
    const auto& list = sdk::AdModel::CurrentNativeEntrances();
    return static_cast<int>(std::count(list.begin(), list.end(), page));
  }

  std::vector<double> flights;
  int boxPayments = 0;
};

// The fixture with the scene models' rules set by the test and the box pages opened by type.
class BoxFixture : public RewardFixture {
 protected:
  engine::GameObject* Open(sdk::SceneType type) {
    sdk::SDKUIManager::Instance().ShowView(type, nullptr);
    return sdk::SDKUIManager::Instance().GetView(type);
  }
  static std::shared_ptr<sdk::QXGameSceneConfig> Rules(int levelMaxPerDay = -1, int firstInterstitial = 0) {
    auto c = std::make_shared<sdk::QXGameSceneConfig>();
    c->levelMaxPerDay = levelMaxPerDay;
    c->firstInterstitial = firstInterstitial;
    return c;
  }
  // A tap through the raycaster that may miss (no failure is recorded).
  bool TryTap(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root ? root->Find(path) : nullptr;
    std::string error;
    bool ok = o && engine::ProbeHooks().tapObject(*o, error);
    engine.StepFrames(1);
    return ok;
  }
  bool Alive(sdk::SceneType type) { return sdk::SDKUIManager::Instance().GetView(type) != nullptr; }
  // "buttom_click" reports with their button state.
  std::vector<std::string> SpinClicks() const {
    std::vector<std::string> out;
    for (const auto& [name, values] : tracked)
      if (name == "buttom_click") out.push_back(values.count("buttom_stutas") ? values.at("buttom_stutas") : "");
    return out;
  }
  // Scene-view reports (the view manager's reporter) of one name.
  size_t Tracked(const std::string& event) const {
    return std::count_if(tracked.begin(), tracked.end(), [&](const auto& e) { return e.first == event; });
  }
};
