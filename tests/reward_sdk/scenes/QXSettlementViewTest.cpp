/*
 * Drives the settlement page and the sign-in page through their buttons and checks what they show,
 * request and report. The settlement cases share one loop: a record opens the page, an optional
 * tap on the double plays a video and gets a canned server reply, and a second tap closes it. Ads,
 * requests and the close callback are counted around each step, so the order of taps and replies
 * matters. The sign-in tests check the day-marking rule on its own first, then the page drawn from
 * the model's config.
 */
#include "tests/reward_sdk/scenes/PlayScenesFixture.h"

#include "platform/scene/GameObject.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/scenes/settle/QXSettlementView.h"
#include "reward_sdk/scenes/settle/QXSignInView.h"

using sdk::SceneType;

class SettlementFixture : public PlayScenesFixture {
 protected:
  // Resets the close count and installs the callback before showing the page, so each opening
  // counts its own closes from 0. The balance of 2500 differs from the 3000 in the paid reply,
  // which lets the test tell the two apart.
  engine::GameObject* OpenSettlement(int doubles, int interstitial) {
    sdk::YRDataCommon record;
    record.award.amount = 500;
    record.award.doubles = doubles;
    record.award.sysCode = "coin";
    record.userCoin.coin = 2500;
    record.ads.interstitial = interstitial;
    closes = 0;
    sdk::SettlementModel::closeCallback = [this] { ++closes; };
    sdk::SettlementModel::Show(record, SceneType::Achievement, nullptr);
    return sdk::SDKUIManager::Instance().GetView(SceneType::Settlement);
  }
  int closes = 0;
};

// The settlement table: doubles x interstitial x the double's answer. A double is paid by video through
// /api/game/doubles; "202104" hides the marks and keeps the page; the interstitial plays on close only when
// the record asks for it and no double was paid; every close runs the close callback once.
TEST_F(SettlementFixture, DoublesInterstitialsAndAnswers) {
  // None marks the rows with doubles 0: nothing is tapped before the close, and getBtn itself
  // closes the page.
  enum Answer { None, Paid, DayLimit, Other };
  struct Case {
    int doubles, interstitial;
    Answer answer;
    bool interstitialOnClose;
  } cases[] = {{0, 0, None, false}, {0, 1, None, true},      {1, 0, Paid, false},    {1, 1, Paid, false},
               {1, 1, DayLimit, true}, {1, 0, Other, false}, {1, 1, Other, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.doubles) + " " + std::to_string(c.interstitial) + " " + std::to_string(c.answer));
    engine::GameObject* page = OpenSettlement(c.doubles, c.interstitial);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Active(page, "Root/Panel/getBtn/playIcon"), c.doubles == 1);
    EXPECT_EQ(Active(page, "Root/Panel/getBtn/doubleIcon"), c.doubles == 1);
    EXPECT_EQ(Active(page, "Root/closeBtn"), c.doubles == 1);
    EXPECT_EQ(Shown(page, "Root/Panel/awardLayout/awardTxt"), "500");
    auto* view = page->GetComponent<sdk::QXSettlementView>();
    if (c.doubles == 1 && c.interstitial == 0 && c.answer == Paid) DocsShot("sdk-settlement");
    if (c.answer != None) {
      size_t ads = Plays();
      ASSERT_TRUE(TapPath(page, "Root/Panel/getBtn"));
      ASSERT_EQ(Plays(), ads + 1);
      EXPECT_EQ(PlayPlacement(ads), "Achievement");
      EXPECT_TRUE(view->isLockView);
      AdReplies(ads, {"rewardFinish", "close"});
      // Exactly one request is expected because the sent list is emptied at the end of each case.
      ASSERT_EQ(SentTo("/api/game/doubles").size(), 1u);
      if (c.answer == Paid)
        Reply("/api/game/doubles", R"({"code":0,"data":{"award":{"amount":500},"userCoin":{"coin":3000}}})");
      else if (c.answer == DayLimit)
        Reply("/api/game/doubles", R"({"code":202104,"msg":"202104"})");
      else
        Reply("/api/game/doubles", R"({"code":7,"msg":"busy"})");
      engine.StepFrames(1);
      EXPECT_FALSE(view->isLockView);
      ASSERT_TRUE(Alive(SceneType::Settlement)) << "the page stays after the double's answer";
      // Only the Other answer leaves the double on offer; Paid and DayLimit both take the marks
      // and closeBtn away.
      bool marks = c.answer == Other;
      EXPECT_EQ(Active(page, "Root/Panel/getBtn/playIcon"), marks);
      EXPECT_EQ(Active(page, "Root/closeBtn"), marks);
      if (c.answer == Paid) {
        // The record's 500 and the reply's 500 make 1000, shown as 1K, while the balance follows
        // the reply's 3000, not the record's 2500.
        EXPECT_EQ(Shown(page, "Root/Panel/awardLayout/awardTxt"), "1K");
        EXPECT_EQ(Shown(page, "Root/Panel/balanceLayout/balanceTxt"), "3K");
      }
    }
    // Counted again here so that the double's own video is not mistaken for an interstitial.
    size_t ads = Plays();
    // After Other, getBtn still carries the double, so the page is left by closeBtn; in the other
    // cases getBtn closes it.
    ASSERT_TRUE(TapPath(page, c.answer == Other ? "Root/closeBtn" : "Root/Panel/getBtn"));
    if (c.interstitialOnClose) {
      ASSERT_EQ(Plays(), ads + 1);
      EXPECT_EQ(PlayType(ads), "1");
      EXPECT_TRUE(Alive(SceneType::Settlement)) << "the page waits for the interstitial";
      EXPECT_EQ(closes, 0);
      AdReplies(ads, {"close"});
    } else {
      EXPECT_EQ(Plays(), ads);
    }
    EXPECT_FALSE(Alive(SceneType::Settlement));
    EXPECT_EQ(closes, 1);
    layer->Clear();
    sent.clear();
  }
}

TEST(SignDayState, DayMarksAgainstToday) {
  using S = sdk::SignDayState;
  struct Case {
    int day, current, checked;
    // Days count from 0. A past day, or today once checked, sets the first two flags; today
    // unchecked sets only the third; a later day sets none.
    S state;
  } cases[] = {{0, 2, 0, {true, true, false}}, {2, 2, 0, {false, false, true}}, {2, 2, 1, {true, true, false}},
               {3, 2, 1, {false, false, false}}, {6, 0, 0, {}}};
  for (auto c : cases) EXPECT_EQ(S::Of(c.day, c.current, c.checked), c.state) << c.day << " " << c.current;
}

// The sign-in page (never reached by a player): the calendar from the model's record; a claim while today is
// taken only toasts; otherwise the page locks, the model answers nothing and the page unlocks after the request
// time-out, paying nothing.
TEST_F(SettlementFixture, SignInCalendarAndAClaimWithoutAnswer) {
  auto& model = sdk::SignInModel::Instance();
  sdk::YRSignConfig config;
  // Zero-based, so today is item3, whose amount is 100 * (2 + 1) = 300; item1 and item2 are past
  // days.
  config.currentDay = 2;
  config.checkedToday = 0;
  for (int i = 0; i < 7; ++i) {
    sdk::YRAward a;
    a.amount = 100 * (i + 1);
    config.awards.push_back(a);
  }
  model.config = config;
  engine::GameObject* page = Open(SceneType::SignIn);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Shown(page, "Root/ItemLayout/item1/day/Text"), "Day 1");
  EXPECT_FALSE(Active(page, "Root/ItemLayout/item1/day/Image"));
  EXPECT_NE(Shown(page, "Root/titleImage/Text").find("<color=#FDE034>7</color>"), std::string::npos);
  EXPECT_EQ(Shown(page, "Root/ItemLayout/item3/amountText"), "300");
  EXPECT_TRUE(Active(page, "Root/ItemLayout/item2/signed"));
  EXPECT_TRUE(Active(page, "Root/ItemLayout/item3/signFrame"));
  EXPECT_FALSE(Active(page, "Root/ItemLayout/item3/signed"));
  EXPECT_FALSE(Active(page, "Root/ItemLayout/item4/mask"));
  auto* view = page->GetComponent<sdk::QXSignInView>();
  ASSERT_TRUE(TapPath(page, "Root/cliamBtn_click"));
  EXPECT_TRUE(view->isLockView);
  // The tap's result is ignored on purpose: what counts is that the page is still there
  // afterwards.
  TapPath(page, "Root/closeBtn");
  EXPECT_TRUE(Alive(SceneType::SignIn)) << "locked while the claim waits";
  // Just long enough to pass the request time-out, after which the lock must be gone.
  RunSeconds(20.1);
  EXPECT_FALSE(view->isLockView);
  EXPECT_TRUE(flights.empty());

  model.config->checkedToday = 1;
  // The config was changed behind the page's back, so it has to be redrawn before its button is
  // checked.
  view->UpdateView();
  EXPECT_FALSE(Active(page, "Root/cliamBtn_click")) << "hidden once today is taken";
  // Called directly because the claim button is now hidden and cannot be tapped.
  view->GetReward();
  EXPECT_EQ(ToastText(), "Today is Already sign");
  EXPECT_FALSE(view->isLockView);
  ASSERT_TRUE(TapPath(page, "Root/closeBtn"));
  EXPECT_FALSE(Alive(SceneType::SignIn));
}
