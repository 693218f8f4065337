/*
 * Checks when the bubble box may be shown, how many plays it grants and what its listener hears.
 * The gate tests put rules straight into the model, while the show tests go from Show through a
 * configuration request and its reply to the journal of listener and banner calls. The model is a
 * single shared instance whose counters and last show time carry over, so cases that need a fresh
 * start call ResetSceneModels. Time is driven by hand: `local` for the spacing between shows,
 * `now` for the server day and the engine for the wait on a reply.
 */
#include <gtest/gtest.h>

#include "reward_sdk/core/login/QXSDK.h"
#include "tests/frame/TempAssetsRoot.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"

namespace {

using sdk::BubbleModel;
using sdk::SceneType;

class ViewModelTest : public SdkViewFixture {
 protected:
  void SetUp() override {
    SdkViewFixture::SetUp();
    root = std::make_unique<TempAssetsRoot>("viewmodel");
    WriteStubViews(root->dir().string());
  }
  // The base fixture is torn down first, so the stub view files stay on disk until it has
  // finished.
  void TearDown() override {
    SdkViewFixture::TearDown();
    root.reset();
  }
  BubbleModel& bubble() { return BubbleModel::Instance(); }
  // Replaces the whole rule object, so any other field has to be set after this call. By default
  // there is no daily cap (-1) and one play per round.
  void Rules(int firstTimes, int lockTimes, int lockInterval, int levelMaxPerDay = -1, int levelMaxPerRound = 1) {
    auto rule = std::make_shared<sdk::QXGameSceneConfig>();
    rule->firstTimes = firstTimes;
    rule->lockTimes = lockTimes;
    rule->lockInterval = lockInterval;
    rule->levelMaxPerDay = levelMaxPerDay;
    rule->levelMaxPerRound = levelMaxPerRound;
    bubble().SceneConfig = rule;
  }
  // The enter-SDK reply with one rule for the bubble box.
  void ServeBubbleRule(const std::string& rule) {
    // Answers the newest request. `rule` is a bare list of JSON members without braces, because it
    // is pasted into the middle of the reply.
    ASSERT_FALSE(sent.empty());
    Answer(sent.size() - 1, 200,
           R"({"code":0,"data":{"gameSceneConfigList":[{"gameCode":"Openbox__bubble","levelMaxPerDay":-1,)" + rule + "}]}}");
    engine.StepFrames(1);
  }
  std::unique_ptr<TempAssetsRoot> root;
};

TEST_F(ViewModelTest, ShowGateCases) {
  struct Step {
    double wait;  // seconds since the step before
    bool allowed;
  };
  // In the first case attempt 1 is too early for firstTimes 2 and attempt 2 is the first show.
  // Attempts 3 to 5 come 0, 10 and 25 s after it, short of the 30 s spacing, and attempt 6 at 31 s
  // passes. With all rules 0 a second attempt at the same instant is still refused, since some
  // time must have passed even for a spacing of 0.
  struct Case {
    const char* name;
    int firstTimes, lockTimes, lockInterval, levelMaxPerDay, playedToday;
    bool shownBefore;  // a show time from just before the first attempt
    std::vector<Step> steps;
  } cases[] = {
      {"first 2, repeat 2, spacing 30", 2, 2, 30, -1, 0, false,
       {{0, false}, {0, true}, {0, false}, {10, false}, {15, false}, {6, true}, {0, false}}},
      {"all rules 0", 0, 0, 0, -1, 0, false, {{0, true}, {0, false}, {0.001, true}}},
      {"first show skips the spacing", 1, 0, 1000, -1, 0, true, {{0, true}, {10, false}}},
      {"shown never: spacing passes", 0, 0, 1000, -1, 0, false, {{0, true}}},
      {"no daily cap", 0, 0, 0, -1, 500, false, {{1, true}}},
      {"daily cap 0", 0, 0, 0, 0, 0, false, {{1, false}, {1, false}}},
      {"daily cap reached", 1, 0, 0, 3, 3, false, {{1, false}, {1, false}}},
      {"daily cap not reached", 1, 0, 0, 3, 2, false, {{1, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the attempt count and last show time of the case before. It also drops the rules, so
    // Rules has to come after it.
    sdk::ResetSceneModels();
    Rules(c.firstTimes, c.lockTimes, c.lockInterval, c.levelMaxPerDay);
    bubble().SetCurrentLevel(c.playedToday);
    if (c.shownBefore) bubble().lastShowTime = local;
    int attempts = 0;
    for (const Step& s : c.steps) {
      AdvanceLocal(s.wait);
      bool allowed = bubble().IsTimeToShow();
      EXPECT_EQ(allowed, s.allowed) << "attempt " << attempts + 1;
      if (allowed) bubble().lastShowTime = local;  // the view stamps its show
      ++attempts;
    }
    bool capped = c.levelMaxPerDay >= 0 && c.playedToday >= c.levelMaxPerDay;
    EXPECT_EQ(bubble()._firstOpenTimes, capped ? 0 : attempts);  // a capped attempt counts nothing
    EXPECT_EQ(bubble().IsUpLimit(), capped);
  }
  // Refusals log the limit that caused them. The cap of 3 comes from the case "daily cap reached",
  // the 2 and 1 from the very first attempt of the first case.
  EXPECT_TRUE(Logged("<color=#FF0000>BubbleBox</color> 已达到单日可玩上限，每日可玩上限次数：<color=#FF0000>3</color>"));
  EXPECT_TRUE(Logged("<color=#FF0000>BubbleBox</color> 配置首次间隔出现时机：<color=#FF0000>2</color> 当前打开次数：<color=#FF0000>1</color>"));
}

TEST_F(ViewModelTest, PlaysPerRoundNeverExceedWhatIsLeftToday) {
  // The result is the smaller of the round limit and what is left of the day: 3 per round with 14
  // of 15 played leaves 1. A limit of -1 does not count, so -1 per round with 4 of 10 played gives
  // 6, and with both at -1 the result is 999.
  struct Case {
    int perRound, perDay, played, expected;
  } cases[] = {{3, 15, 0, 3}, {3, 15, 14, 1}, {3, 15, 15, 0}, {-1, -1, 7, 999}, {-1, 10, 4, 6}, {5, -1, 100, 5}};
  for (const Case& c : cases) {
    Rules(0, 0, 0, c.perDay, c.perRound);
    bubble().SetCurrentLevel(c.played);
    EXPECT_EQ(bubble().RoundPlayLimit(), c.expected) << c.perRound << "/" << c.perDay << " played " << c.played;
  }
}

TEST_F(ViewModelTest, DailyCountResetsOnANewServerDay) {
  LogInWithScenes();
  Rules(0, 0, 0, 2);
  sdk::QXSDK::ResetSceneCurrentLevel();  // first day seen: reset and remembered
  bubble().SetCurrentLevel(2);
  sdk::QXSDK::ResetSceneCurrentLevel();  // same server day: kept
  EXPECT_FALSE(bubble().IsTimeToShow());
  now += std::chrono::hours(24);
  sdk::QXSDK::ResetSceneCurrentLevel();
  // The default of -1 tells a stored zero from a missing key: the reset must write the count, not
  // merely forget it.
  EXPECT_EQ(engine::KeyValueStore::GetInt("BubbleBox_current_level", -1), 0);
  EXPECT_TRUE(bubble().IsTimeToShow());
}

TEST_F(ViewModelTest, InterstitialAfterCloses) {
  // Collects which of nine closes ask for an interstitial. Each call to IsShowInterstitialAd
  // counts as one close, so with first 1 and repeat 3 the answers are closes 1, 4 and 7.
  auto closesSayingYes = [this](int firstInterstitial, int screenInterstitial) {
    Rules(0, 0, 0);
    bubble().SceneConfig->firstInterstitial = firstInterstitial;
    bubble().SceneConfig->screenInterstitial = screenInterstitial;
    std::vector<int> yes;
    for (int close = 1; close <= 9; ++close)
      if (bubble().IsShowInterstitialAd()) yes.push_back(close);
    return yes;
  };
  EXPECT_EQ(closesSayingYes(1, 3), (std::vector<int>{1, 4, 7}));
  // The close count lives in the model and would otherwise carry on from nine.
  sdk::ResetSceneModels();
  EXPECT_EQ(closesSayingYes(0, 0), std::vector<int>{});
  sdk::ResetSceneModels();
  EXPECT_FALSE(bubble().IsShowInterstitialAd());  // no rules: nothing counted
  EXPECT_EQ(bubble()._firstSceneCloseTime, 0);
}

TEST_F(ViewModelTest, StandardShowRefusalsAndTheShownView) {
  // Without a login the listener is refused within the call itself, and no request goes out.
  bubble().Show(Listener("off"));  // no login: switched off
  EXPECT_EQ(journal, std::vector<std::string>{"off:fail()"});
  EXPECT_TRUE(sent.empty());

  LogInWithScenes();
  journal.clear();
  bubble().Show(Listener("a"));
  ASSERT_EQ(sent.size(), 1u);
  // HTTP 200 is not enough: a non-zero code in the reply counts as having no configuration, and
  // the listener fails.
  Answer(0, 200, R"({"code":1,"msg":"x"})");  // no configuration
  engine.StepFrames(1);
  EXPECT_EQ(journal, std::vector<std::string>{"a:fail()"});

  journal.clear();
  bubble().Show(Listener("b"));
  ServeBubbleRule(R"("firstTimes":1)");
  // The order matters: the banner is hidden before the listener hears of the show, and open
  // follows show.
  EXPECT_EQ(journal, (std::vector<std::string>{"hideBanner:BubbleBox", "b:show", "b:open"}));
  ASSERT_FALSE(tracked.empty());
  EXPECT_EQ(tracked.back().first, "page_show");
  EXPECT_EQ(tracked.back().second.at("page_name"), "bubblebox");
  EXPECT_TRUE(Logged("<color=#737373>上报事件：page_show 属性：{\"page_name\":\"bubblebox\"}</color>"));

  journal.clear();
  bubble().Show(Listener("c"));  // already shown
  EXPECT_EQ(journal, std::vector<std::string>{"c:fail()"});
  // Compared as exact text, spaces after the colons included.
  EXPECT_EQ(bubble().GetReqParam(), R"({"data": {"gameCode": "Openbox__bubble"}})");
}

TEST_F(ViewModelTest, OverlappingShowsCountOnceAndTheReplacedListenerIsRefused) {
  LogInWithScenes();
  bubble().Show(Listener("first"));
  // The second call joins the request already under way and takes over as its listener, so the
  // first is refused at once and only one request is sent.
  bubble().Show(Listener("second"));
  EXPECT_EQ(journal, std::vector<std::string>{"first:fail()"});
  ASSERT_EQ(sent.size(), 1u);
  ServeBubbleRule(R"("firstTimes":1,"lockInterval":0)");
  // Two calls make one attempt. With firstTimes 1 that single attempt is already allowed to show.
  EXPECT_EQ(bubble()._firstOpenTimes, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first:fail()", "hideBanner:BubbleBox", "second:show", "second:open"}));
}

TEST_F(ViewModelTest, ConfigurationThatNeverAnswersFailsAfterTheBoundedWait) {
  engine::Settings::Set("sdk.bridgeReplyTimeoutSeconds", 30);
  LogInWithScenes();
  journal.clear();
  bubble().Show(Listener("a"));
  ASSERT_EQ(sent.size(), 1u);
  // At 29 s the 30 s limit has not run out, and the 2 s that follow take it to 31.
  engine.Advance(29);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(bubble().waitingForConfig());
  engine.Advance(2);
  EXPECT_EQ(journal, std::vector<std::string>{"a:fail()"});
  EXPECT_FALSE(bubble().waitingForConfig());
  // A later listener is answered too: served by the late reply, which the ended attempt does not see.
  bubble().Show(Listener("b"));
  EXPECT_TRUE(bubble().waitingForConfig());
  // Both rules are 0, so the gate lets the first attempt through and the result depends only on
  // who is still waiting.
  ServeBubbleRule(R"("firstTimes":0,"lockInterval":0)");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:fail()", "hideBanner:BubbleBox", "b:show", "b:open"}));
  EXPECT_EQ(bubble()._firstOpenTimes, 1) << "one attempt counted";
  // Another 31 s is past the limit of the second wait too, so a timer still active from either
  // wait would add a fifth entry.
  engine.Advance(31);
  EXPECT_EQ(journal.size(), 4u) << "the ended wait's timer does nothing more";
}

TEST_F(ViewModelTest, ButtonClickReport) {
  // A cap of 1 with one play done puts the model at its daily limit, and the click report must
  // carry status 3 in that state. Event and property names are matched exactly as spelled.
  Rules(0, 0, 0, 1);
  bubble().SetCurrentLevel(1);
  bubble().ReportEvent_spinClick();
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].first, "buttom_click");
  EXPECT_EQ(tracked[0].second, (sdk::SDKViewServices::Props{{"page_name", "bubblebox"}, {"buttom_stutas", "3"}}));
}

}  // namespace
