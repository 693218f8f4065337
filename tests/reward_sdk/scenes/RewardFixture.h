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
