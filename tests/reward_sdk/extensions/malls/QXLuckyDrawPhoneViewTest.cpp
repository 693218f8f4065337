/*
 * Plays the packed lucky draw page as a user would, by taps, frames and focus changes, and reads
 * the result from labels, active objects, stored counters, requests and logs. A draw needs some of
 * the day's allowance and a key or an earned video; the view stays locked while the board turns,
 * then the prize is credited. The first-run guide takes its own path through the same draw. Prizes
 * and partner settings must be in place before the page opens, while a fixed random source makes
 * ordinary draws predictable.
 */
#include <gtest/gtest.h>

#include "frame/utils/RandomUtils.h"
#include "platform/device/Device.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Probes.h"
#include "platform/store/KeyValueStore.h"
#include "frame/behaviours/KeyInput.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawRuleView.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneView.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

// The packed page, without a partner offer unless a test configures the partner.
class LuckyDrawPage : public PackedPageFixture {
 protected:
  void ResetModels() override { QXLuckyDrawPhoneModel::ResetInstance(); }
  void TearDown() override {
    // The random source is static, so a test's fixed 30 would otherwise go on deciding draws in
    // later tests.
    RandomUtils::SetSourceForTest(nullptr, nullptr);
    PackedPageFixture::TearDown();
  }
  // Looked up anew on each call, since closing removes the page; null means that no page is open,
  // and the tests use that as their check for closing.
  engine::GameObject* Page() {
    return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::LuckyDrawPhone));
  }
  // Opens the page; the first-run guide only when asked for.
  engine::GameObject* Open(bool guide = false) {
    // A stored 1 marks the guide as already seen. With guide set, nothing is written and the
    // stored value decides, so Open(true) after a finished guide opens without one.
    if (!guide) engine::KeyValueStore::SetInt("LUCKY_DRAW_PHONE_GUIDE", 1);
    QXLuckyDrawPhoneModel::Instance().Show(nullptr);
    // The result of the wait is not checked here: a page that fails to open comes back as null,
    // and the caller's assertion reports it.
    StepUntil([&] { return Page() != nullptr; });
    engine.StepFrames(2);
    return Page();
  }
  // A descendant by name, or by "name/child/..." below the first descendant of that name.
  engine::GameObject* Obj(const std::string& path) {
    engine::GameObject* page = Page();
    if (!page) return nullptr;
    auto slash = path.find('/');
    // Without a slash the whole string is the name. With one, "Cell1/select" first finds Cell1
    // anywhere below the page and then its own child, which tells apart the parts that several
    // cells or rows have under the same name.
    engine::GameObject* first = page->FindDeep(path.substr(0, slash));
    return first && slash != std::string::npos ? first->Find(path.substr(slash + 1)) : first;
  }
  void Tap(const char* name) {
    engine::GameObject* o = Obj(name);
    // A fatal assertion leaves this helper but not the calling test, which goes on to its next
    // line.
    ASSERT_TRUE(o) << name;
    std::string error;
    ASSERT_TRUE(engine::ProbeHooks().tapObject(*o, error)) << name << ": " << error;
    engine.StepFrames(1);
  }
  // A tap on the guide's cover beside the lifted parts (the left edge, half-way up).
  void TapCover() {
    std::string error;
    ASSERT_TRUE(engine::ProbeHooks().tapAt({12, 640}, error)) << error;
    engine.StepFrames(1);
  }
  std::string Text(const char* name) {
    engine::GameObject* o = Obj(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    // The marker tells a missing object or text component from a label that is merely empty.
    return t ? t->text() : "<none>";
  }
  bool Active(const char* name) {
    engine::GameObject* o = Obj(name);
    // A missing object counts as inactive too, so a false result does not prove that the object
    // exists.
    return o && o->activeInHierarchy();
  }
  QXLuckyDrawPhoneView* View() { return Page() ? Page()->GetComponent<QXLuckyDrawPhoneView>() : nullptr; }
  engine::GameObject* RulePage() {
    return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::LuckyDrawPhoneRule));
  }
  // The stand-in's prizes: n entries of "1 key" (Chance 10), the sixth as given.
  void SetPrizes(size_t n, int sixthType = 0, const std::string& sixth = "1 key") {
    nlohmann::json list = nlohmann::json::array();
    // Index 5 is the sixth entry, with Id 6, the one the guide's draw lands on. With n of 5 or
    // less the loop does not reach it and the sixth prize's arguments have no effect.
    for (size_t i = 0; i < n; ++i)
      list.push_back({{"Id", i + 1}, {"Icon", ""}, {"Des", i == 5 ? sixth : "1 key"},
                      {"RewardType", i == 5 ? sixthType : 0}, {"RewardCount", 1}, {"Chance", 10}});
    Control("POST", "seed", {{"luckyDraw", {{"phone", {{"lotteryProbabilities", list}}}}}});
  }
};

TEST_F(LuckyDrawPage, TheSignInKeyBuysADrawThatStopsOnThePickedPrizeAndCreditsIt) {
  ASSERT_TRUE(Open());
  auto* view = Page()->GetComponent<QXLuckyDrawPhoneView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(Text("title"), "Summer lucky draw");
  EXPECT_EQ(Text("Cell0/Text"), "2 keys");
  EXPECT_EQ(Text("keyTxt"), "1");
  // Without an offer only the sign-in row shows.
  EXPECT_TRUE(Active("task0"));
  EXPECT_FALSE(Active("task1"));
  Tap("task0/redeemButton");
  EXPECT_EQ(Text("keyTxt"), "2");
  // Signing in pays one key, 1 to 2, and the button goes away so that the row cannot pay again.
  EXPECT_FALSE(Active("task0/redeemButton"));
  EXPECT_EQ(Text("task0/taskCountTxt"), "1/1");

  // r = 30 falls on the second entry's share (30..34): the phone key.
  RandomUtils::SetSourceForTest([](int, int) { return 30; }, nullptr);
  Tap("drawBtn");
  // The key is spent at the tap, before the board stops; the prize is credited only after the lock
  // is released.
  EXPECT_EQ(Text("keyTxt"), "1");
  EXPECT_TRUE(view->lockView);
  Tap("close");  // ignored while the board turns
  ASSERT_TRUE(Page());
  ASSERT_TRUE(StepUntil([&] { return !view->lockView; }, 2000));
  // Indexes count from zero, so the second entry is index 1, and the halo must rest on the cell
  // with the same number, Cell1.
  EXPECT_EQ(view->drawIndex, 1);
  EXPECT_EQ(view->board()->halo(), 1);
  EXPECT_TRUE(Active("Cell1/select"));
  EXPECT_TRUE(Active("TipsView"));
  EXPECT_EQ(Text("TipsText"), "phone key");
  EXPECT_EQ(Text("phoneInfoCountTxt"), "1/10");
  // The day starts with 15 draws, and this one took the first.
  EXPECT_EQ(engine::KeyValueStore::GetInt("EveryDayDrawCount"), 14);
  Tap("TipsOk");
  EXPECT_FALSE(Active("TipsView"));
  Tap("close");
  engine.StepFrames(2);
  EXPECT_FALSE(Page());
}

TEST_F(LuckyDrawPage, NoDrawsLeftShowsTheToastAndSpendsNothing) {
  ASSERT_TRUE(Open());
  // The allowance is emptied while a key is still held, so the refusal can only come from the
  // daily count, and the key must survive it.
  engine::KeyValueStore::SetInt("EveryDayDrawCount", 0);
  Tap("drawBtn");
  EXPECT_TRUE(Active("toast"));
  EXPECT_EQ(Text("keyTxt"), "1");
  EXPECT_FALSE(Page()->GetComponent<QXLuckyDrawPhoneView>()->lockView);
  // The click is logged even when the draw is refused.
  EXPECT_TRUE(Logged("lucky_draw_click"));
}

// Without a key the draw button plays a rewarded video, and only an earned one draws. The cases run in turn, so
// each later tap also shows that the attempt before it ended.
TEST_F(LuckyDrawPage, WithoutAKeyOnlyAnEarnedVideoDraws) {
  struct Case {
    const char* name;
    // Whether a video is available; failure then names what goes wrong while showing it, with an
    // empty string for nothing.
    bool fill;
    const char* failure;
    bool draws;
  } cases[] = {
      {"closed before its reward", true, "skipped", false},
      {"no video to show", false, "", false},
      {"failed to show", true, "willShowFail", false},
      {"earned", true, "", true},
  };
  RandomUtils::SetSourceForTest([](int, int) { return 30; }, nullptr);  // the phone key
  ASSERT_TRUE(Open());
  auto* view = View();
  // With no key left the draw button has to turn to the video.
  LuckyDrawRules::SetKeyCount(0);
  LuckyDrawRules::SetEveryDayDrawCount(3);
  // The earned case has to stay last: the others expect an untouched allowance of 3 and a count of
  // 0/10, while an earned draw leaves 2 and 1/10.
  for (const auto& c : cases) {
    engine::Settings::Set("android.ad.fill", c.fill);
    engine::Settings::Set("android.ad.failure", c.failure);
    Tap("drawBtn");
    engine.Advance(2.5);  // past the stand-in's 2 s video
    // At 2.5 s the video has been over for about half a second, so a lock now means that the board
    // is turning for an earned draw.
    EXPECT_EQ(view->lockView, c.draws) << c.name;
    ASSERT_TRUE(StepUntil([&] { return !view->lockView; }, 2000)) << c.name;
    EXPECT_EQ(LuckyDrawRules::EveryDayDrawCount(), c.draws ? 2 : 3) << c.name;
    // A draw paid by a video takes one from the daily allowance but must not push the key count
    // below zero.
    EXPECT_EQ(LuckyDrawRules::keyCount(), 0) << c.name;
    EXPECT_EQ(Active("TipsView"), c.draws) << c.name;
    EXPECT_EQ(Text("phoneInfoCountTxt"), c.draws ? "1/10" : "0/10") << c.name;
  }
}

TEST_F(LuckyDrawPage, TheVisitToThePartnerAddsAKeyWhenTheAppComesBack) {
  // The offer is picked up while the page opens, so the partner has to be configured first.
  engine::Settings::Set("partners.lazada",
                        {{"host", host_ + "/lazada"},
                         {"appKey", "k"},
                         {"memberId", "1"},
                         {"campaigns", nlohmann::json::array({{{"campaign_id", "12345678901234"},
                                                               {"deeplink", "lazada://gw?c=1"},
                                                               {"click_url", host_ + "/lazada/track/click?c=1"},
                                                               {"click_tracking_url", host_ + "/lazada/track/clicktracking?c=1"}}})}});
  ASSERT_TRUE(Open());
  // With an offer the partner takes the first row, where the sign-in stands in the test without
  // one; task0 therefore means a different task here.
  EXPECT_EQ(Text("task0/nameTxt"), "Visit the partner shop");
  // Coming back without having opened the partner asks nothing.
  engine::Device::NotifyFocus(false);
  // Losing and then regaining focus plays the part of the user leaving for another app and coming
  // back.
  engine::Device::NotifyFocus(true);
  engine.StepFrames(2);
  EXPECT_EQ(Requests("/overseas_game_service/api/game/lazada/query"), 0u);
  Tap("task0/redeemButton");
  // The click has to reach the partner before the return is played, so that the visit is under way
  // when focus comes back.
  EXPECT_TRUE(StepUntil([&] { return Requests("/lazada/track/clicktracking") == 1; }));
  engine::Device::NotifyFocus(false);
  engine::Device::NotifyFocus(true);
  // The key arrives only once the server has answered the query sent on return, hence the wait
  // instead of an immediate check.
  ASSERT_TRUE(StepUntil([&] { return Text("keyTxt") == "2"; }));
  EXPECT_EQ(Text("task0/taskCountTxt"), "1/1");
  EXPECT_FALSE(Active("task0/redeemButton"));
  // Counted: later returns ask no more.
  engine::Device::NotifyFocus(false);
  engine::Device::NotifyFocus(true);
  engine.StepFrames(5);
  // The single request is the one that earned the key.
  EXPECT_EQ(Requests("/overseas_game_service/api/game/lazada/query"), 1u);
}

TEST_F(LuckyDrawPage, TheFirstOpeningGuidesThroughTheDrawTheTipsTheBubblesAndTheRulePage) {
  // Type 1 is credited to the phone's count, which lets the test see the guide's prize arrive as
  // 1/10.
  SetPrizes(8, 1, "phone key");
  ASSERT_TRUE(Open(true));
  auto* view = View();
  // The flag is already stored while the guide is still running, not at its end.
  EXPECT_EQ(engine::KeyValueStore::GetInt("LUCKY_DRAW_PHONE_GUIDE"), 1);
  ASSERT_TRUE(view->isGuideing);
  EXPECT_TRUE(Active("guidemask"));
  EXPECT_EQ(Text("guideText"), "You can draw 15 times a day. Try your luck!");
  // Only the bubble's tap counts now: the draw button, closing and the tasks do nothing.
  Tap("drawBtn");
  // These two are called on the view directly, so its own guide check has to refuse them, not the
  // cover lying over the buttons. TaskAction(0) would otherwise sign in and raise the keys from 1
  // to 2.
  view->CloseView();
  view->TaskAction(0);
  ASSERT_TRUE(Page());
  EXPECT_EQ(Text("keyTxt"), "1");
  EXPECT_FALSE(view->lockView);
  EXPECT_FALSE(Logged("lucky_draw_click"));

  // Tapping the cover ends the bubble and brings up the hand; from here the draw button is
  // accepted, though it was refused a moment ago.
  TapCover();
  EXPECT_TRUE(Active("hand"));
  EXPECT_FALSE(Active("TextBg"));
  Tap("drawBtn");
  EXPECT_TRUE(view->lockView);
  EXPECT_FALSE(Active("hand"));
  EXPECT_FALSE(Active("mask"));
  // The guide's draw is a real one: it costs the key here and one of the day's draws below.
  EXPECT_EQ(Text("keyTxt"), "0");
  ASSERT_TRUE(StepUntil([&] { return !view->lockView; }, 2000));
  // The guide's draw stops on the sixth prize and credits it.
  EXPECT_TRUE(Active("Cell5/select"));
  EXPECT_TRUE(Active("TipsView"));
  EXPECT_EQ(Text("TipsText"), "phone key");
  EXPECT_EQ(Text("phoneInfoCountTxt"), "1/10");
  EXPECT_EQ(engine::KeyValueStore::GetInt("EveryDayDrawCount"), 14);
  // Unlike an ordinary tap, the guide's draw leaves no click in the log.
  EXPECT_FALSE(Logged("lucky_draw_click"));
  EXPECT_TRUE(Active("hand"));

  Tap("TipsOk");
  EXPECT_FALSE(Active("TipsView"));
  EXPECT_EQ(Text("guideText"), "Collect all the pieces to win Win a new phone!");
  TapCover();
  EXPECT_EQ(Text("guideText"), "Complete tasks to get more draws.");
  TapCover();
  EXPECT_FALSE(Active("TextBg"));
  // The rule button is the guide's last step: one tap both ends the guide and opens the rule page.
  Tap("peraturanBtn");
  EXPECT_FALSE(view->isGuideing);
  EXPECT_FALSE(Active("guidemask"));
  ASSERT_TRUE(StepUntil([&] { return RulePage() != nullptr; }));
  auto* rules = RulePage()->GetComponent<QXLuckyDrawRuleView>();
  ASSERT_TRUE(rules);
  // The expected text is built from the stored start and end, so the check holds on whatever day
  // the test runs.
  EXPECT_EQ(rules->data->text(),
            QXLuckyDrawRuleView::DateRange(LuckyDrawRules::ActivityStart(), LuckyDrawRules::ActivityOver()));
  EXPECT_EQ(rules->rule1->text(), "Collect every piece of the first set to win Win a new phone.");
  EXPECT_EQ(rules->rule2->text(), "Collect every piece of the second set to win Shop on Lazada.");
  EXPECT_EQ(rules->rule3->text(), "Win a new phone and Shop on Lazada are limited: first come, first served.");
  rules->OnClose();
  engine.StepFrames(2);
  EXPECT_FALSE(RulePage());
  // The guide ran once: the page closes now and opens without it.
  Tap("close");
  engine.StepFrames(2);
  ASSERT_FALSE(Page());
  // The flag is left alone here, so the 1 stored by the first opening is what keeps the guide
  // away.
  ASSERT_TRUE(Open(true));
  EXPECT_FALSE(View()->isGuideing);
  EXPECT_FALSE(Active("guidemask"));
}

TEST_F(LuckyDrawPage, TheGuidesDrawOnAPrizeWithoutTipsGoesOnToTheNextBubble) {
  SetPrizes(8, 3, "try again");
  ASSERT_TRUE(Open(true));
  auto* view = View();
  TapCover();
  Tap("drawBtn");
  ASSERT_TRUE(StepUntil([&] { return !view->lockView; }, 2000));
  EXPECT_TRUE(Active("Cell5/select"));
  // Without tips there is no TipsOk tap to move the guide on, so the end of the draw has to bring
  // up the next bubble by itself.
  EXPECT_FALSE(Active("TipsView"));
  EXPECT_TRUE(view->isGuideing);
  EXPECT_EQ(Text("guideText"), "Collect all the pieces to win Win a new phone!");
  EXPECT_EQ(Text("keyTxt"), "0");
}

TEST_F(LuckyDrawPage, WithoutASixthPrizeThereIsNoGuideAndItWaitsForALaterOpening) {
  // The guide's draw needs a sixth prize to land on, and five entries leave it without one.
  SetPrizes(5);
  ASSERT_TRUE(Open(true));
  EXPECT_FALSE(View()->isGuideing);
  EXPECT_FALSE(Active("guidemask"));
  // The flag stays at 0, so the guide is not used up and can still run once the prizes suffice.
  EXPECT_EQ(engine::KeyValueStore::GetInt("LUCKY_DRAW_PHONE_GUIDE"), 0);
}

TEST_F(LuckyDrawPage, SkippingTheAnimationStopsAtTheFirstPassOverThePrize) {
  ASSERT_TRUE(Open());
  auto* view = View();
  Tap("jumpTgl");
  // Confirms that the tap switched the skip on; had the toggle started on, the tap would have
  // switched it off.
  ASSERT_TRUE(Obj("jumpTgl")->GetComponent<engine::Toggle>()->isOn());
  RandomUtils::SetSourceForTest([](int, int) { return 30; }, nullptr);  // the phone key, cell 1
  Tap("drawBtn");
  EXPECT_FLOAT_EQ(view->board()->stepTime(), 0.02f);
  // Two cells at 0.02 s each: well within a second of frames.
  ASSERT_TRUE(StepUntil([&] { return !view->lockView; }, 60));
  EXPECT_EQ(view->board()->halo(), 1);
  EXPECT_TRUE(Active("TipsView"));
}

TEST_F(LuckyDrawPage, TheBoardsDeveloperKeysActOnlyInADebugBuildAndAThreeStopRunWinsNothing) {
  ASSERT_TRUE(Open());
  auto* view = View();
  Tap("jumpTgl");
  engine::Settings::Set("app.isDebug", false);
  KeyInput::Press('H');
  engine.StepFrames(2);
  EXPECT_FALSE(view->tablePanel()->IsOnClickPlaying());

  engine::Settings::Set("app.isDebug", true);
  KeyInput::Press('H');
  engine.StepFrames(1);
  EXPECT_TRUE(view->tablePanel()->isThreeDraw());
  EXPECT_TRUE(view->lockView);
  ASSERT_TRUE(StepUntil([&] { return !view->lockView; }, 200));
  for (const char* cell : {"Cell3/select", "Cell7/select", "Cell5/select"}) EXPECT_TRUE(Active(cell)) << cell;
  EXPECT_FALSE(Active("TipsView"));
  EXPECT_EQ(Text("keyTxt"), "1");
  // The developer run bypasses the payment for a draw: the key and all 15 of the day's draws are
  // still there.
  EXPECT_EQ(LuckyDrawRules::EveryDayDrawCount(), 15);
  KeyInput::Press('F');
  engine.StepFrames(1);
  EXPECT_FALSE(Active("Cell3/select"));
  engine::Settings::Set("app.isDebug", false);
}

TEST_F(LuckyDrawPage, TheRedeemButtonsStayGreyBelowTheirTargets) {
  struct Case {
    int phone, partner;
    bool phoneGrey, partnerGrey;
  } cases[] = {{9, 19, true, true}, {10, 19, false, true}, {9, 20, true, false}, {12, 25, false, false}};
  for (const auto& c : cases) {
    // The activity under way, so that opening keeps its counters.
    engine::KeyValueStore::SetString("LUCKY_DRAW_PHONE_TITLE", "Summer lucky draw");
    LuckyDrawRules::SetActivityOver(QXLuckyDrawPhoneModel::Today().AddDays(3));
    // The counters are written before opening because the page shows what it finds then.
    engine::KeyValueStore::SetInt("LUCKY_DRAW_PHONE_KEY", c.phone);
    engine::KeyValueStore::SetInt("LUCKY_DRAW_LAZADA_KEY", c.partner);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Active("phoneRedeemBtn/NoClick"), c.phoneGrey) << c.phone;
    EXPECT_EQ(Active("lazadaRedeemBtn/NoClick"), c.partnerGrey) << c.partner;
    EXPECT_EQ(Text("phoneInfoCountTxt"), std::to_string(c.phone) + "/10");
    Tap("close");
    engine.StepFrames(2);
    // Must hold before the next case: Open would otherwise find the old page still there and
    // return it with the old counters.
    ASSERT_FALSE(Page());
  }
}

// The end date is exclusive, so 2027.1.3 prints as 2027.1.2, with no zero padding. Every pair lies
// seven days apart, across a year's end, a leap February (25 February to 3 March) and a common one
// (25 February to 4 March).
TEST(LuckyDrawRuleView, TheRangeRunsFromTheFirstDayToTheDayBeforeTheEnd) {
  struct Case {
    LuckyDate start, over;
    const char* text;
  } cases[] = {
      {{2026, 12, 27}, {2027, 1, 3}, "2026.12.27-2027.1.2"},
      {{2024, 2, 25}, {2024, 3, 3}, "2024.2.25-2024.3.2"},
      {{2023, 2, 25}, {2023, 3, 4}, "2023.2.25-2023.3.3"},
      {{2025, 5, 1}, {2025, 5, 8}, "2025.5.1-2025.5.7"},
  };
  for (const auto& c : cases) EXPECT_EQ(QXLuckyDrawRuleView::DateRange(c.start, c.over), c.text) << c.text;
}

}  // namespace
