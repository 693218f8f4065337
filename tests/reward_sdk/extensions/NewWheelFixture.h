/*
 * Drives the wheel page by playing the server's part: showing the page sends requests, and the
 * helpers answer them with JSON built here. Opening goes through up to three replies in a fixed
 * order, with a frame after each so that the page can react and send the next request. A spin is
 * answered separately, once the test has started one, and the turn then has to run its time. The
 * two counters carry over between openings within a test.
 */
#pragma once
#include <string>

#include "reward_sdk/extensions/malls/QXNewWheelItem.h"
#include "reward_sdk/extensions/malls/QXNewWheelModel.h"
#include "reward_sdk/extensions/malls/QXNewWheelView.h"
#include "tests/reward_sdk/scenes/RewardFixture.h"

namespace ext = Drelmo::Sorvik::QXSDKExtends;

// The packed wheel page over the scripted Android layer: a player with the new_lucky_wheel switch on, and
// helpers that answer the enter-SDK configuration, the wheel's configuration and the spin.
class NewWheelFixture : public BoxFixture {
 protected:
  void SetUp() override {
    BoxFixture::SetUp();
    ext::QXNewWheelModel::ResetInstance();
    // Set after the base set-up, because the login data is dereferenced here and has to exist by
    // then.
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.new_lucky_wheel = 1;
  }
  void TearDown() override {
    ext::QXNewWheelModel::ResetInstance();
    BoxFixture::TearDown();
  }

  static std::string Slices(int n, int firstId = 1) {
    nlohmann::json rewards = nlohmann::json::array();
    // Ids count up from firstId, rates grow by 0.5 and types cycle through 1 to 6: with n = 8 the
    // last slice has id 8, rate 4 and type 2.
    for (int i = 0; i < n; ++i)
      rewards.push_back({{"id", firstId + i}, {"title", "s"}, {"rate", 0.5 * (i + 1)}, {"type", i % 6 + 1}, {"weight", 1}});
    return nlohmann::json{{"code", 0}, {"data", {{"wheelRewards", rewards}, {"id", 31}}}}.dump();
  }
  static std::string Rules(int perRound, int perDay, int doubles = 1, int firstInterstitial = 0) {
    // The limits that are not parameters are all 0, so a test varies only the round and day
    // limits, the doubling and the first interstitial.
    nlohmann::json rule = {{"gameCode", "LuckyWheel"}, {"firstTimes", 0}, {"lockInterval", 0}, {"lockTimes", 0},
                           {"levelMaxPerRound", perRound}, {"levelMaxPerDay", perDay},
                           {"firstInterstitial", firstInterstitial}, {"screenInterstitial", 0}, {"doubles", doubles}};
    return nlohmann::json{{"code", 0}, {"data", {{"gameSceneConfigList", {rule}}}}}.dump();
  }
  // Shows the wheel and answers its requests; the page, or none.
  engine::GameObject* OpenWheel(const std::string& slices = Slices(8), const std::string& rules = Rules(-1, -1),
                                bool play = false,
                                const std::string& records = R"({"code":0,"data":{"amountTotal":"0","beanList":[]}})") {
    auto& model = ext::QXNewWheelModel::Instance();
    if (play)
      model.Play(Listener("wheel"));
    else
      model.Show(Listener("wheel"));
    engine.StepFrames(1);
    // Answered only while no configuration is cached, so a second opening in the same test can
    // skip this step.
    if (!SentTo("/api/game/enter_sdk").empty() && !sdk::EnterSDKConfigManager::Instance().cached()) {
      Reply("/api/game/enter_sdk", rules);
      engine.StepFrames(1);
    }
    // The list of sent requests keeps growing, so a longer list than last time means a new one is
    // waiting. On a second opening that sends none, 1 > 1 is false and no reply is given.
    if (SentTo("/api/ad_rebate/wheel_info").size() > wheelInfos_) {
      wheelInfos_ = SentTo("/api/ad_rebate/wheel_info").size();
      Reply("/api/ad_rebate/wheel_info", slices);
      engine.StepFrames(1);
    }
    if (SentTo("/api/pointsWithdraw/withdrawRecord").size() > records_) {
      records_ = SentTo("/api/pointsWithdraw/withdrawRecord").size();
      Reply("/api/pointsWithdraw/withdrawRecord", records);
      engine.StepFrames(1);
    }
    // Null when the manager has no view under the wheel's key, so callers check it before use.
    return Page();
  }
  engine::GameObject* Page() {
    return sdk::SDKUIManager::Instance().GetExtendsView(
        {static_cast<int>(ext::ExtendsSceneType::NewLuckyWheel), "NewLuckyWheel"});
  }
  ext::QXNewWheelView* View() {
    engine::GameObject* p = Page();
    return p ? p->GetComponent<ext::QXNewWheelView>() : nullptr;
  }
  // Answers the last spin request with a reward (or an envelope).
  void Spin(int wheelId, double addCoin, double withdrawAmount = 0) {
    // Coin and bonus stay fixed at 500 and 1; a withdrawAmount above 0 is how a test asks for the
    // envelope.
    Reply("/api/ad_rebate/finished", nlohmann::json{{"code", 0}, {"data", {{"wheelId", wheelId}, {"addCoin", addCoin},
                                                                            {"coin", 500}, {"bonus", 1},
                                                                            {"withdrawAmount", withdrawAmount}}}}
                                         .dump());
    engine.StepFrames(1);
  }
  // The wheel's turn and the 1.1 s before the payout.
  void Turn() { RunSeconds(5.2); }

  size_t wheelInfos_ = 0;
  size_t records_ = 0;
};
