#include <gtest/gtest.h>

#include "frame/data/Data.h"
#include "platform/log/Log.h"
#include "reward_sdk/extensions/tasks/QXWeMediaAdModel.h"
#include "tests/game/HudSceneFixture.h"

namespace {

// The HUD opened with the day's partner media offer armed, on a first or a later run.
class WeMediaOffer : public HudScene, public ::testing::WithParamInterface<int> {
 protected:
  void BeforeBoot() override {
    hook = engine::log::AddHook([this](engine::log::Level, const std::string& line, const std::string&) {
      if (line.find("WeMedia") != std::string::npos) asked.push_back(line);
    });
    Data::SetWeMedia(1);
    Data::SetFirst(GetParam());
  }
  void TearDown() override {
    engine::log::RemoveHook(hook);
    Drelmo::Sorvik::QXSDKExtends::QXWeMediaAdModel::ResetInstance();
    HudScene::TearDown();
  }
  int hook = 0;
  std::vector<std::string> asked;
};

TEST_P(WeMediaOffer, ALaterRunAsksForThePageAndSpendsTheOfferAFirstRunKeepsIt) {
  const bool firstRun = GetParam() != 0;
  EXPECT_EQ(Data::WeMedia(), firstRun ? 1 : 0);
  // The page's model was asked (here its switch is off, so it refuses and logs that).
  EXPECT_EQ(asked.empty(), firstRun);
}

INSTANTIATE_TEST_SUITE_P(Runs, WeMediaOffer, ::testing::Values(0, 1));

}  // namespace
