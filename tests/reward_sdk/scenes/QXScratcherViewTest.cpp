#include "tests/reward_sdk/scenes/PlayScenesFixture.h"

#include "platform/fx/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/scenes/scratch/CardItem.h"
#include "reward_sdk/scenes/scratch/CardLayout.h"
#include "reward_sdk/scenes/scratch/EraseMask.h"
#include "reward_sdk/scenes/scratch/QXScratcherView.h"
#include "reward_sdk/scenes/scratch/ScratcherCard.h"

using sdk::SceneType;

class ScratchFixture : public PlayScenesFixture {
 protected:
  sdk::QXScratcherView* OpenCard(std::shared_ptr<sdk::QXGameSceneConfig> rules) {
    sdk::ScratchCardModel::Instance().SceneConfig = std::move(rules);
    page = Open(SceneType::ScratchCard);
    return page ? page->GetComponent<sdk::QXScratcherView>() : nullptr;
  }
  sdk::EraseMask* FrontCover(sdk::QXScratcherView* v) { return v->currentCard->scratchers.get(); }
  void Unlock(sdk::QXScratcherView* v, const char* first = "playFinish") {
    size_t ads = Plays();
    ASSERT_TRUE(TapPath(page, "Root/lockView/videoBtn"));
    ASSERT_EQ(Plays(), ads + 1);
    EXPECT_EQ(PlayPlacement(ads), "ScratchCard");
    EXPECT_TRUE(v->isLockView);
    AdReplies(ads, {first, "close"});
  }
  // Clears the front cover in strokes of brush discs until it finishes.
  void ScratchAway(sdk::QXScratcherView* v) {
    sdk::EraseMask* cover = FrontCover(v);
    for (float y = -180; y <= 180 && !cover->isEndEraser; y += 60)
      for (float x = -200; x <= 200; x += 50) cover->CheckLocalPoint({x, y});
    RunSeconds(0.25);
  }
  std::vector<std::string> Reported(const std::string& event, const std::string& key) const {
    std::vector<std::string> out;
    for (const auto& [name, values] : Events())
      if (name == event && values.contains(key)) out.push_back(values[key].get<std::string>());
    return out;
  }
  engine::GameObject* page = nullptr;
};

// A card: locked behind its video; the video unlocks it and the finger guide shows; scratching to 70 % hides the
// cover, animates the award cells and, 1 s later, lays the card out again behind a new video and opens the
// reward pop-up at "ScratchCard". The close button is hidden while a card is being scratched.
TEST_F(ScratchFixture, ScratchACardToItsReward) {
  sdk::QXScratcherView* v = OpenCard(Round(2));
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(Active(page, "Root/lockView"));
  EXPECT_TRUE(Active(page, "Root/lockView/videoBtn"));
  EXPECT_EQ(Shown(page, "Root/lockView/tipsText"), Text("UnlockThisCard"));
  EXPECT_EQ(Shown(page, "Root/Left/cardsLeftText"), "2");
  EXPECT_TRUE(FrontCover(v)->isLock);
  EXPECT_TRUE(v->nextCard->scratchers->isLock);
  ASSERT_NE(FrontCover(v)->MyTex, nullptr);
  EXPECT_EQ(FrontCover(v)->mWidth, 440) << "the cover is made at the raw image's rect size";
  EXPECT_EQ(v->currentCard->cardLayout->GetSameIdCount(v->curCardIndex), 3);

  Unlock(v);
  EXPECT_FALSE(v->isLockView);
  EXPECT_FALSE(Active(page, "Root/lockView"));
  EXPECT_FALSE(Active(page, "Root/closeBtn"));
  EXPECT_FALSE(FrontCover(v)->isLock);
  EXPECT_EQ(Reported("scratch_buttom_click", "is_sucessful"), std::vector<std::string>{"1"});
  engine.StepFrames(2);
  EXPECT_TRUE(Active(page, "Root/guideView"));
  EXPECT_TRUE(Active(page, "Root/guideView/handObj"));

  FrontCover(v)->CheckLocalPoint({0, 0});
  EXPECT_FALSE(Active(page, "Root/guideView"));
  EXPECT_EQ(engine::KeyValueStore::GetInt(sdk::QXScratcherView::kGuideKey, 0), 1);
  EXPECT_EQ(Reported("scratch_start", "cards_num"), std::vector<std::string>{"0"});
  ScratchAway(v);
  EXPECT_TRUE(FrontCover(v)->isEndEraser);
  EXPECT_FALSE(FrontCover(v)->gameObject()->activeSelf());
  EXPECT_EQ(Reported("scartch_finished", "page_name"), std::vector<std::string>{"scratchcard"});
  EXPECT_TRUE(v->isLockView);
  int playing = 0;
  for (auto& cell : v->currentCard->cardLayout->items)
    playing += cell->ani->IsPlaying(sdk::CardItem::kAwardClip) ? 1 : 0;
  EXPECT_EQ(playing, 3);

  size_t asked = RebateRequests();
  RunSeconds(1.05);
  EXPECT_FALSE(v->isLockView);
  EXPECT_EQ(v->playTimes, 1);
  EXPECT_TRUE(Alive(SceneType::ScratchCard));
  EXPECT_TRUE(Active(page, "Root/lockView")) << "the next card waits for a new video";
  EXPECT_TRUE(FrontCover(v)->gameObject()->activeSelf());
  EXPECT_TRUE(FrontCover(v)->isLock);
  EXPECT_EQ(Shown(page, "Root/Left/cardsLeftText"), "1");
  ASSERT_EQ(RebateRequests(), asked + 1);
  Rebate(40);
  ASSERT_NE(RewardPage(), nullptr);
  EXPECT_EQ(sdk::QXRewardView::adPlacement, "ScratchCard");
  ASSERT_TRUE(TapPath(RewardPage(), "Root/Panel/claimBtn"));
  EXPECT_EQ(sdk::ScratchCardModel::Instance().currentLevel(), 1);

  // the second (and last) card closes the page before its pop-up; the guide does not come back
  Unlock(v);
  engine.StepFrames(2);
  EXPECT_FALSE(Active(page, "Root/guideView"));
  ScratchAway(v);
  RunSeconds(1.05);
  EXPECT_FALSE(Alive(SceneType::ScratchCard));
  Rebate(40);
  EXPECT_NE(RewardPage(), nullptr);
}

// A video that fails to load reports "0" and keeps the card locked; one closed early keeps it locked too; at the
// daily cap the lock shows "ComeBackTomorrow" without a video button; the close works in each case.
TEST_F(ScratchFixture, FailedVideosAndTheDailyCap) {
  sdk::QXScratcherView* v = OpenCard(Round(-1, -1, 0, 1));
  Unlock(v, "loadFail");
  EXPECT_FALSE(v->isLockView);
  EXPECT_EQ(Reported("scratch_buttom_click", "is_sucessful"), std::vector<std::string>{"0"});
  EXPECT_TRUE(FrontCover(v)->isLock);
  EXPECT_TRUE(Active(page, "Root/lockView"));
  size_t ads = Plays();
  ASSERT_TRUE(TapPath(page, "Root/lockView/videoBtn"));
  AdReplies(ads, {"close"});
  RunSeconds(sdk::PlatformUtil::AdRewardGraceSeconds() + 0.1);
  EXPECT_TRUE(FrontCover(v)->isLock);
  EXPECT_TRUE(Active(page, "Root/closeBtn"));
  FrontCover(v)->OnPointerDown({360, 640});
  EXPECT_FALSE(FrontCover(v)->isStartEraser) << "a locked cover refuses presses";
  ads = Plays();
  ASSERT_TRUE(TapPath(page, "Root/closeBtn"));
  EXPECT_FALSE(Alive(SceneType::ScratchCard));
  ASSERT_EQ(Plays(), ads + 1);
  EXPECT_EQ(PlayType(ads), "1");
  AdReplies(ads, {"close"});

  auto& model = sdk::ScratchCardModel::Instance();
  model.SetCurrentLevel(3);
  v = OpenCard(Round(-1, 3));
  EXPECT_EQ(Shown(page, "Root/lockView/tipsText"), Text("ComeBackTomorrow"));
  EXPECT_FALSE(Active(page, "Root/lockView/videoBtn"));
  EXPECT_EQ(Shown(page, "Root/Left/cardsLeftText"), "0");
  ASSERT_TRUE(TapPath(page, "Root/closeBtn"));
  EXPECT_FALSE(Alive(SceneType::ScratchCard));
}

// A settlement screen closing over the page swaps the cards: the back card comes to the front, locked, and the
// card numbers run on past the eight covers and symbols, which wrap. Once the page is gone its link is out and
// the close callback set before it stays.
TEST_F(ScratchFixture, SettlementCloseSwapsTheCards) {
  int before = 0;
  sdk::SettlementModel::closeCallback = [&before] { ++before; };
  sdk::QXScratcherView* v = OpenCard(Round(-1));
  sdk::ScratcherCard* back = v->nextCard.get();
  v->curCardIndex = 7;
  v->nextCardIndex = 8;
  sdk::YRDataCommon record;
  record.award.amount = 5;
  sdk::SettlementModel::Show(record, SceneType::ScratchCard, nullptr);
  engine::GameObject* settle = sdk::SDKUIManager::Instance().GetView(SceneType::Settlement);
  ASSERT_NE(settle, nullptr);
  ASSERT_TRUE(TapPath(settle, "Root/Panel/getBtn"));
  EXPECT_TRUE(v->isLockView);
  EXPECT_EQ(v->currentCard.get(), back);
  EXPECT_EQ(v->curCardIndex, 8);
  EXPECT_EQ(v->currentCard->cardId, 8);
  EXPECT_EQ(v->currentCard->cardLayout->awardId, 0) << "card 8 shows the first symbol";
  EXPECT_EQ(v->currentCard->cardLayout->GetSameIdCount(0), 3);
  RunSeconds(1.1);
  EXPECT_FALSE(v->isLockView);
  EXPECT_NEAR(v->currentCard->transform().localScale().x, 1, 1e-4);
  EXPECT_NEAR(v->nextCard->transform().localScale().x, 0.92, 1e-4);
  EXPECT_EQ(v->currentCard->transform().localPosition(), v->currentCardPos);
  EXPECT_TRUE(FrontCover(v)->isLock);
  EXPECT_TRUE(Active(page, "Root/lockView"));

  ASSERT_TRUE(TapPath(page, "Root/closeBtn"));
  engine.StepFrames(1);
  sdk::SettlementModel::Show(record, SceneType::ScratchCard, nullptr);
  settle = sdk::SDKUIManager::Instance().GetView(SceneType::Settlement);
  ASSERT_TRUE(TapPath(settle, "Root/Panel/getBtn"));
  EXPECT_FALSE(Alive(SceneType::Settlement)) << "the close runs with no scratch page behind it";
  EXPECT_EQ(before, 2) << "the close callback set before the page runs each time and is given back";
}
