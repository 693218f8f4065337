/*
 * Plays the guess-colour page from its configuration reply to the reward pop-up. OpenPage shows
 * the model and answers the configuration request, a tap on a card sends the play at once or after
 * a video, Answer supplies the result, and RunSeconds moves the clock through the reveal. The
 * reveal takes about 8.2 seconds, and the waits in these tests are chosen to fall before or after
 * that point. Request and video counts are running totals, so tests that repeat a play compare
 * against a count taken before the tap.
 */
#include "frame/language/LanguagesTool.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/extensions/tasks/QXGuessColorModel.h"
#include "reward_sdk/extensions/tasks/QXGuessColorView.h"
#include "reward_sdk/scenes/QXRewardView.h"
#include "tests/reward_sdk/scenes/RewardFixture.h"

namespace ext = Drelmo::Sorvik::QXSDKExtends;
using ext::QXGuessColorModel;
using ext::QXGuessColorView;

namespace {

class GuessColor : public BoxFixture {
 protected:
  // loginInfo is dereferenced here, so it must be set by the time BoxFixture::SetUp returns. Only
  // the one switch is changed; the rest of the fixture's login stays.
  void SetUp() override {
    BoxFixture::SetUp();
    QXGuessColorModel::ResetInstance();
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.guess_color = 1;
  }
  // Some tests end with the page open and others after it has closed itself, hence the check. The
  // page goes before the model it works with is reset.
  void TearDown() override {
    if (Page()) sdk::SDKUIManager::Instance().DestroyView(Key());
    QXGuessColorModel::ResetInstance();
    BoxFixture::TearDown();
  }
  // Number and name together identify the page. Both must match what the model opens it under, or
  // Page() finds nothing.
  static sdk::ExtendsViewKey Key() { return {static_cast<int>(ext::ExtendsSceneType::GuessColor), "GuessColor"}; }
  engine::GameObject* Page() { return sdk::SDKUIManager::Instance().GetExtendsView(Key()); }
  QXGuessColorView* View() {
    engine::GameObject* p = Page();
    return p ? p->GetComponent<QXGuessColorView>() : nullptr;
  }
  // The first frame lets the request go out before it is answered, the second lets the page come
  // up. history is JSON text pasted into the reply as it is, so it must be a valid array such as
  // "[2, 4, 1]". The result is null if no page opened.
  engine::GameObject* OpenPage(int freeTimes, int playTimes, const std::string& history = "[]") {
    QXGuessColorModel::Instance().Show(Listener("guess"));
    engine.StepFrames(1);
    Reply("/api/guess_color", R"({"code":0,"data":{"freeTimes":)" + std::to_string(freeTimes) + R"(,"playTimes":)" +
                                  std::to_string(playTimes) + R"(,"rewardHistory":)" + history + "}}");
    engine.StepFrames(1);
    return Page();
  }
  // result is the winning card, so a play is a hit when it equals the card tapped. The coin and
  // bonus totals are fixed at 700 and 2, which makes a balance taken from the server easy to tell
  // from the 1000 that the hit test sets locally.
  void Answer(int result, int rewardType, double addCoin = 0, double cash = 0) {
    Reply("/api/guess_color/play",
          nlohmann::json{{"code", 0},
                         {"data", {{"result", result}, {"rewardType", rewardType}, {"addCoin", addCoin},
                                   {"addBonus", 0}, {"coin", 700}, {"bonus", 2}, {"withdrawAmount", cash}}}}
              .dump());
    engine.StepFrames(1);
  }
  // Counts requests sent, answered or not.
  size_t PlaysSent() { return SentTo("/api/guess_color/play").size(); }
  std::string Text(const char* key) { return LanguagesTool::Ins().GetTextByKey(key); }
};

}  // namespace

// Free while playTimes < freeTimes, else a reward2 video first; the body names the card as a number.
TEST_F(GuessColor, FreeOrVideoByTheOpeningConfig) {
  struct Case {
    int freeTimes, playTimes;
    // With 3 free plays, 2 already used leaves one (2 < 3), while 3 used leaves none (3 < 3 is
    // false) and calls for a video.
    bool video;
  } cases[] = {{3, 2, false}, {3, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playTimes);
    engine::GameObject* page = OpenPage(c.freeTimes, c.playTimes);
    ASSERT_NE(page, nullptr);
    // Taken before the tap because the second case runs on top of the first one's totals.
    size_t plays = Plays(), posts = PlaysSent();
    ASSERT_TRUE(TapPath(page, "Root/Cards/card2"));
    EXPECT_EQ(Plays(), plays + (c.video ? 1 : 0));
    if (c.video) {
      EXPECT_EQ(PlayPlacement(plays), "GuessColor");
      EXPECT_EQ(PlaysSent(), posts) << "nothing asked before the video";
      AdReplies(plays, {"playFinish", "close"});
    }
    ASSERT_EQ(PlaysSent(), posts + 1);
    // chooseIndex counts from 1, like the card names: card2 sends 2, not 1.
    EXPECT_EQ(sent[SentTo("/api/guess_color/play").back()].request.body, R"({"data":{"chooseIndex":2}})");
    // Card 3 wins while card 2 was tapped, so this is a miss and the page stays open. Nine seconds
    // outlast the reveal, and the page is then destroyed by hand to give the next case a fresh
    // one.
    Answer(3, 0);
    RunSeconds(9);
    sdk::SDKUIManager::Instance().DestroyView(Key());
    engine.StepFrames(1);
  }
}

// The history strip shows the loaded results, the last one marked "new"; the hand shows until the first play.
TEST_F(GuessColor, HistoryAndHand) {
  engine::GameObject* page = OpenPage(3, 0, "[2, 4, 1]");
  ASSERT_NE(page, nullptr);
  engine::GameObject* strip = page->Find("Root/History/historyContent");
  ASSERT_EQ(strip->childCount(), 3u);
  // Results keep the order of the reply, so with three entries only index 2 carries the mark.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(strip->child(i)->Find("new")->activeSelf(), i == 2) << i;
  auto* last = strip->child(2)->GetComponent<engine::Image>();
  ASSERT_TRUE(last->sprite());
  EXPECT_TRUE(Active(page, "Root/tipsHand"));
  ASSERT_TRUE(TapPath(page, "Root/Cards/card1"));
  EXPECT_FALSE(Active(page, "Root/tipsHand"));
  // Checked before Answer, so the key is written by the tap itself and does not wait for the
  // server's reply.
  EXPECT_TRUE(engine::KeyValueStore::HasKey(QXGuessColorView::kPlayedKey));
  Answer(2, 0);
  RunSeconds(9);
  sdk::SDKUIManager::Instance().DestroyView(Key());
  engine.StepFrames(1);
  // The key-value store survives closing the page, which is what keeps the hand away on a second
  // opening.
  page = OpenPage(3, 1);
  EXPECT_FALSE(Active(page, "Root/tipsHand")) << "no hand after the first play ever";
}

// A miss reveals "Wrong" after the countdown, pays nothing, and leaves every card off; back is ignored while
// the reveal runs and closes after it.
TEST_F(GuessColor, MissLeavesThePageWithEveryCardOff) {
  engine::GameObject* page = OpenPage(3, 0);
  ASSERT_TRUE(TapPath(page, "Root/Cards/card1"));
  Answer(2, 0);
  // Four seconds is about halfway through the reveal. The tap on back does land, as TapPath
  // returns true, but the page ignores it.
  RunSeconds(4);
  EXPECT_TRUE(TapPath(page, "Root/backBtn"));
  EXPECT_NE(Page(), nullptr) << "locked during the reveal";
  EXPECT_EQ(Shown(page, "Root/rewardText"), "");
  // Brings the total to 8.5 seconds, just past the end of the reveal. The text, empty until now,
  // may only appear here.
  RunSeconds(4.5);
  EXPECT_EQ(Shown(page, "Root/rewardText"), Text("Wrong"));
  EXPECT_EQ(RewardPage(), nullptr);
  // The model raises playTimes from 0 to 1 itself, with no second configuration request, so the
  // next free-or-video choice can rely on it.
  EXPECT_EQ(QXGuessColorModel::Instance().ItemConfig->playTimes, 1);
  size_t posts = PlaysSent();
  // The return values are ignored on purpose: what matters is that no request leaves, whether or
  // not the tap lands on a card that is off.
  for (const char* card : {"Root/Cards/card1", "Root/Cards/card3"}) TapPath(page, card);
  EXPECT_EQ(PlaysSent(), posts) << "every card is off";
  ASSERT_TRUE(TapPath(page, "Root/backBtn"));
  EXPECT_EQ(Page(), nullptr);
}

// Hits by type: 1 publishes the server balances and opens the pop-up; 3 adds addCoin to the local coin once
// (the pop-up's close adds nothing more); 2 opens the pop-up with a new_lucky_wheel cash request via "Paypal".
TEST_F(GuessColor, HitsPayOnceByType) {
  struct Case {
    int rewardType;
    double addCoin, cash;
  } cases[] = {{3, 50, 0}, {1, 200, 0}, {2, 0, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewardType);
    // Reset for each case, since the type 3 case leaves 1050 behind. The flights are cleared for
    // the same reason, as they are summed below.
    ext::QXCurrencyMallModel::SetGameCoin(1000);
    flights.clear();
    engine::GameObject* page = OpenPage(3, 0);
    ASSERT_TRUE(TapPath(page, "Root/Cards/card4"));
    Answer(4, c.rewardType, c.addCoin, c.cash);
    // Type 3 is credited as soon as the reply arrives: 1000 + 50 = 1050, before anything is
    // revealed. Type 1 also carries an addCoin, of 200, but the local coin must not move for it.
    EXPECT_EQ(ext::QXCurrencyMallModel::GameCoin(), c.rewardType == 3 ? 1050 : 1000) << "before the reveal";
    // The two waits bracket the end of the reveal: no pop-up at 8.0 seconds, and one at 8.4.
    RunSeconds(8.0);
    EXPECT_EQ(RewardPage(), nullptr) << "the reveal takes about 8.2 s";
    RunSeconds(0.4);
    EXPECT_EQ(Page(), nullptr) << "a hit closes the page";
    ASSERT_NE(RewardPage(), nullptr);
    // The cash case is checked through the request handed to the pop-up, whose amount is the
    // reply's withdrawAmount. withdrawInfo is static, so Reset clears it for whatever runs next,
    // and the claim steps below are skipped.
    if (c.rewardType == 2) {
      ASSERT_TRUE(sdk::QXRewardView::withdrawInfo);
      EXPECT_EQ(sdk::QXRewardView::withdrawInfo->type, sdk::QXWithdrawType::new_lucky_wheel);
      EXPECT_EQ(sdk::QXRewardView::withdrawInfo->withdrawType, "Paypal");
      EXPECT_DOUBLE_EQ(sdk::QXRewardView::withdrawInfo->amount, 0.5);
      sdk::SDKUIManager::Instance().DestroyView(sdk::SceneCommonType::RewardView);
      sdk::QXRewardView::Reset();
      engine.StepFrames(1);
      continue;
    }
    ASSERT_TRUE(TapPath(RewardPage(), "Root/Panel/claimBtn"));
    double flown = 0;
    for (double f : flights) flown += f;
    // Coins flying from the pop-up would be a second payment for type 3, so their sum must be 0
    // and the coin must still read 1050 after the claim. For type 1 the flight is expected.
    if (c.rewardType == 3) {
      EXPECT_EQ(flown, 0) << "credited once, by the model";
      EXPECT_EQ(ext::QXCurrencyMallModel::GameCoin(), 1050);
    } else {
      EXPECT_GT(flown, 0);
    }
  }
}

// A failed play unlocks the page; the same card then plays again without a video, the others stay off.
TEST_F(GuessColor, FailedPlayRetriesWithoutVideo) {
  engine::GameObject* page = OpenPage(3, 3);
  size_t plays = Plays();
  ASSERT_TRUE(TapPath(page, "Root/Cards/card3"));
  // Uses "rewardFinish" where the earlier test used "playFinish"; either one followed by "close"
  // releases the play request.
  AdReplies(plays, {"rewardFinish", "close"});
  ASSERT_EQ(PlaysSent(), 1u);
  Reply("/api/guess_color/play", R"({"code":1,"msg":"busy"})");
  engine.StepFrames(1);
  EXPECT_TRUE(View()->isLoadFail);
  TapPath(page, "Root/Cards/card1");
  EXPECT_EQ(PlaysSent(), 1u) << "the other cards are off";
  ASSERT_TRUE(TapPath(page, "Root/Cards/card3"));
  // The total still includes the first video, so plays + 1 means that the retry added none,
  // although the free plays are used up (3 of 3).
  EXPECT_EQ(Plays(), plays + 1) << "no second video";
  EXPECT_EQ(PlaysSent(), 2u);
}

// A result outside 1..4 shows no card face, and the reveal still ends and unlocks.
TEST_F(GuessColor, ResultOutsideTheCardsStillEnds) {
  engine::GameObject* page = OpenPage(3, 0);
  ASSERT_TRUE(TapPath(page, "Root/Cards/card1"));
  // 7 matches neither the tapped card nor any card on the page, so the play ends as a miss with
  // the image left empty.
  Answer(7, 0);
  RunSeconds(8.5);
  EXPECT_FALSE(View()->isLockView);
  EXPECT_EQ(page->Find("Root/Reveal/rewardTexture")->GetComponent<engine::Image>()->sprite(), nullptr);
  EXPECT_EQ(Shown(page, "Root/rewardText"), Text("Wrong"));
}

// A failed configuration keeps the page closed and tells the listener.
TEST_F(GuessColor, ConfigFailureOpensNothing) {
  QXGuessColorModel::Instance().Show(Listener("guess"));
  engine.StepFrames(1);
  // Any nonzero code would do for a refusal; the msg text "off" is what must turn up at the end of
  // the logged line below.
  Reply("/api/guess_color", R"({"code":5,"msg":"off"})");
  engine.StepFrames(1);
  EXPECT_EQ(Page(), nullptr);
  EXPECT_TRUE(Logged("<color=#FF0000>查询猜花色配置失败</color> 返回结果=off"));
}
