#include "tests/reward_sdk/scenes/PlayScenesFixture.h"

#include "platform/scene/GameObject.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/scenes/slot/MachineItem.h"
#include "reward_sdk/scenes/slot/QXSlotView.h"
#include "reward_sdk/scenes/slot/ScrollMachine.h"

using sdk::SceneType;

namespace {

sdk::QXSlotView* SlotOf(engine::GameObject* page) { return page ? page->GetComponent<sdk::QXSlotView>() : nullptr; }

}  // namespace

// Plays allowed are worked out once from the round and day limits; the counter shows them from 2 on; the page
// closes itself once the visit's plays are used (a visit allowing 0 closes after its first play).
TEST_F(PlayScenesFixture, SlotPlaysAllowed) {
  struct Case {
    int perRound, perDay, usedToday, allowed;
    const char* text;
  } cases[] = {{-1, -1, 0, 999, ":0/999"}, {10, 5, 3, 2, ":0/2"}, {1, -1, 0, 1, ""}, {0, -1, 0, 0, ""}};
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.perRound) + "/" + std::to_string(c.perDay));
    auto& model = sdk::SlotModel::Instance();
    model.SceneConfig = Round(c.perRound, c.perDay);
    model.SetCurrentLevel(c.usedToday);
    SlotAwards(4);
    engine::GameObject* page = Open(SceneType::Slot);
    ASSERT_NE(SlotOf(page), nullptr);
    EXPECT_EQ(SlotOf(page)->levelMaxPerRound, c.allowed);
    std::string text = Shown(page, "Root/currentText");
    EXPECT_EQ(text, *c.text ? Text("Freetimes") + c.text : "");
    EXPECT_TRUE(Active(page, "Root/playBtn/videoObj"));
    if (c.allowed > 2) {
      ASSERT_TRUE(TapPath(page, "Root/backBtn"));
      continue;
    }
    for (int play = 0; play < std::max(c.allowed, 1); ++play) {
      ASSERT_TRUE(Alive(SceneType::Slot)) << "play " << play;
      size_t ads = Plays();
      ASSERT_TRUE(TapPath(page, "Root/playBtn"));
      AdReplies(ads, {"playFinish", "close"});
      RunSeconds(0.6 + 4.1 + 1.05);
      Rebate(30);
      if (auto* reward = RewardPage()) {
        ASSERT_TRUE(TapPath(reward, "Root/Panel/claimBtn"));
      }
      RunSeconds(1);
    }
    EXPECT_FALSE(Alive(SceneType::Slot));
  }
}

// A play: a rewarded video, then three reels starting 0.3 s apart that all stop on the award (exactly on the
// centre line, also spin after spin from where they stopped), then 1 s later the reward pop-up at "Slot" with
// the double offer of the rules. The page is locked from the tap to the pop-up.
TEST_F(PlayScenesFixture, SlotSpinLandsEveryReelOnTheAward) {
  auto& model = sdk::SlotModel::Instance();
  model.SceneConfig = Round(-1, -1, 1);
  SlotAwards(7);
  engine::GameObject* page = Open(SceneType::Slot);
  sdk::QXSlotView* slot = SlotOf(page);
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->match1->machineItemList.size(), 9u);
  EXPECT_EQ(page->Find("Root/Machine/Reel1/match1/scrollItem_1")->transform().localPosition().y, 0);
  for (int spin = 0; spin < 3; ++spin) {
    SCOPED_TRACE(spin);
    model.awardId = 1 + (spin * 4 + 6) % 9;
    size_t ads = Plays();
    ASSERT_TRUE(TapPath(page, "Root/playBtn"));
    ASSERT_EQ(Plays(), ads + 1);
    EXPECT_EQ(PlayPlacement(ads), "Slot");
    EXPECT_TRUE(slot->isLockView);
    AdReplies(ads, {"playFinish", "close"});
    RunSeconds(0.15);
    EXPECT_TRUE(slot->match1->spinning);
    EXPECT_EQ(slot->match2->curTime, 0) << "reel 2 starts 0.3 s later";
    RunSeconds(4.6);
    for (auto* reel : {slot->match1.get(), slot->match2.get(), slot->match3.get()}) {
      ASSERT_FALSE(reel->spinning);
      ASSERT_NE(reel->GetAwardItem(), nullptr);
      EXPECT_EQ(reel->GetAwardItem()->data.id, std::to_string(model.awardId));
      EXPECT_EQ(reel->GetAwardItem()->transform().localPosition().y, 0);
    }
    EXPECT_TRUE(slot->isLockView);
    size_t asked = RebateRequests();
    RunSeconds(1.05);
    EXPECT_FALSE(slot->isLockView);
    ASSERT_EQ(RebateRequests(), asked + 1);
    Rebate(25);
    ASSERT_NE(RewardPage(), nullptr);
    EXPECT_TRUE(Active(RewardPage(), "Root/Panel/doubleBtn"));
    EXPECT_EQ(sdk::QXRewardView::adPlacement, "Slot");
    ASSERT_TRUE(TapPath(RewardPage(), "Root/Panel/closeBtn"));
    RunSeconds(1);
    EXPECT_EQ(slot->playTimes, spin + 1);
    EXPECT_EQ(Shown(page, "Root/currentText"), Text("Freetimes") + ":" + std::to_string(spin + 1) + "/999");
  }
  EXPECT_EQ(model.currentLevel(), 3);
}

// A video that fails to load, or is closed early, unlocks the page with no spin and no play; a reward fetch
// that pays nothing shows no pop-up but counts the play. The back button closes with the interstitial rule.
TEST_F(PlayScenesFixture, SlotFailedVideosAndAnEmptyRewardAndTheClose) {
  auto& model = sdk::SlotModel::Instance();
  model.SceneConfig = Round(-1, -1, 0, 1);
  SlotAwards(2);
  engine::GameObject* page = Open(SceneType::Slot);
  sdk::QXSlotView* slot = SlotOf(page);
  for (const char* result : {"loadFail", "close"}) {
    SCOPED_TRACE(result);
    size_t ads = Plays();
    ASSERT_TRUE(TapPath(page, "Root/playBtn"));
    AdReplies(ads, {result});
    RunSeconds(sdk::PlatformUtil::AdRewardGraceSeconds() + 0.1);
    EXPECT_FALSE(slot->isLockView);
    EXPECT_FALSE(slot->match1->spinning);
  }
  size_t ads = Plays();
  ASSERT_TRUE(TapPath(page, "Root/playBtn"));
  AdReplies(ads, {"rewardFinish", "close"});
  RunSeconds(0.6 + 4.1 + 1.05);
  Reply("/api/ad_rebate/finished", "oops", 500);
  engine.StepFrames(2);
  EXPECT_EQ(RewardPage(), nullptr);
  EXPECT_EQ(slot->playTimes, 1);
  EXPECT_EQ(model.currentLevel(), 0) << "nothing paid, so the day's count stays";

  ads = Plays();
  ASSERT_TRUE(TapPath(page, "Root/backBtn"));
  EXPECT_FALSE(Alive(SceneType::Slot));
  ASSERT_EQ(Plays(), ads + 1);
  EXPECT_EQ(PlayType(ads), "1") << "the first close plays the interstitial";
  EXPECT_EQ(PlayPlacement(ads), "Slot");
  EXPECT_TRUE(model.lastShowTime.has_value());
  EXPECT_EQ(Tracked("page_quit_click"), 1u);
}
