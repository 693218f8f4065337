#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/reward_sdk/core/DocsShot.h"

#include "reward_sdk/core/scene_models/SceneModels.h"
#include "tests/reward_sdk/scenes/RewardFixture.h"

// The box fixture with the slot and scratch-card rules set by the test.
class PlayScenesFixture : public BoxFixture {
 protected:
  static std::shared_ptr<sdk::QXGameSceneConfig> Round(int perRound, int perDay = -1, int doubles = 0,
                                                       int firstInterstitial = 0) {
    auto c = std::make_shared<sdk::QXGameSceneConfig>();
    c->levelMaxPerRound = perRound;
    c->levelMaxPerDay = perDay;
    c->doubles = doubles;
    c->firstInterstitial = firstInterstitial;
    return c;
  }
  // The slot's nine awards with the given winner, as its model builds them on a show.
  static void SlotAwards(int awardId) {
    auto& model = sdk::SlotModel::Instance();
    model.slotConfig.awards.clear();
    for (int i = 1; i <= 9; ++i) {
      sdk::YRAward a;
      a.id = std::to_string(i);
      model.slotConfig.awards.push_back(a);
    }
    model.awardId = awardId;
  }
  size_t RebateRequests() const { return SentTo("/api/ad_rebate/finished").size(); }
  // The pages only the SDK test panel opens are shown from their tests.
  void DocsShot(const std::string& name) { ::DocsShot(engine, name); }
};
