/*
 * Drives ad plays, banners and native ads against a scripted Android layer. A test starts a play,
 * answers its playAd call by id with result names, steps a frame and then compares the actions
 * that ran, the views shown and hidden, and the newcomer ad count. AdModel, PlayerInfo and the
 * view hooks are static state shared between tests, so set-up resets them before each one. Tests
 * that loop over cases call SetUp and TearDown themselves to get the same fresh start for each
 * case.
 */
#include "tests/reward_sdk/core/SdkFixture.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/ads/SDKViewSeam.h"
#include "reward_sdk/core/player/PlayerInfo.h"

using sdk::adCallbackType;
using sdk::AdModel;
using sdk::AdType;
using sdk::BannerType;

namespace {

// The scripted Android layer, with the ad views recorded as "+AdLoad" / "-AdLoad".
class AdModelTest : public SdkFixture {
 protected:
  // Also called in mid-test by the case loops, so it has to empty both records as well as reset
  // the static state; otherwise one case's views and results would be counted in the next.
  void SetUp() override {
    SdkFixture::SetUp();
    AdModel::Reset();
    sdk::PlayerInfo::Reset();
    sdk::SDKViewSeam::showView = [this](sdk::SceneType t) { views.push_back("+" + sdk::SceneTypeName(t)); };
    sdk::SDKViewSeam::hideView = [this](sdk::SceneType t) { views.push_back("-" + sdk::SceneTypeName(t)); };
    engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 1);
    views.clear();
    ran.clear();
  }
  // The view hooks capture this fixture, so they are reset here before it is destroyed.
  void TearDown() override {
    sdk::SDKViewSeam::Reset();
    AdModel::Reset();
    SdkFixture::TearDown();
  }
  // Plays an ad whose every action appends its result's name to `ran`.
  void PlayRecorded(AdType type, std::initializer_list<adCallbackType> wanted) {
    // Only the wanted results get an action. A result that arrives without one leaves no entry in
    // `ran`, though it can still hide the loading view or count an ad.
    AdModel::Actions actions;
    for (adCallbackType t : wanted) actions[t] = [this, t] { ran.push_back(sdk::AdCallbackTypeName(t)); };
    AdModel::Play("Slot", type, BannerType::size_smart, std::move(actions));
  }
  // `play` picks the playAd call by its order in the test, 0 being the first. The whole batch is
  // sent before the one frame step, so a test looks at the outcome of the batch and not of each
  // result.
  void Send(const std::vector<const char*>& results, size_t play = 0) {
    for (const char* r : results) layer->Reply(layer->IdOf("playAd", play), r);
    engine.StepFrames(1);
  }
  size_t Count(const std::string& view) const { return std::count(views.begin(), views.end(), view); }

  std::vector<std::string> views;
  std::vector<std::string> ran;
};

}  // namespace

TEST_F(AdModelTest, RewardedPlayRunsEachActionOnceAndCountsOneAd) {
  PlayRecorded(AdType::reward, {adCallbackType::loadShow, adCallbackType::playFinish, adCallbackType::rewardFinish,
                                adCallbackType::close});
  auto call = layer->CallsOf("playAd").at(0);
  // Argument 1 is the slot, 2 the ad type as a number (reward gives 0) and 3 the banner size by
  // name.
  EXPECT_EQ(engine::android::ArgText(call.args, 1), "Slot");
  EXPECT_EQ(engine::android::ArgText(call.args, 2), "0");
  EXPECT_EQ(engine::android::ArgText(call.args, 3), "size_smart");
  EXPECT_EQ(views, std::vector<std::string>{"+AdLoad"});
  // The second "close" is surplus: five results go out, but four hide the loading view and the
  // close action runs once.
  Send({"loadShow", "playFinish", "rewardFinish", "close", "close"});
  EXPECT_EQ(ran, (std::vector<std::string>{"loadShow", "playFinish", "rewardFinish", "close"}));
  EXPECT_EQ(Count("-AdLoad"), 4u);  // the bridge drops results after the final "close"
  // Both playFinish and rewardFinish arrived, yet the play counts as one ad, because the first of
  // them sets a flag that stops the second from counting.
  EXPECT_EQ(sdk::PlayerInfo::NewcomerWelfareAd_num(), 1);
}

// Each case sends its whole result list to one play and checks the actions, the limit view, the
// loading view and the ad count. An adLimit is followed by a loadFail, and both actions run.
TEST_F(AdModelTest, ResultSequencesOfFailuresAndTheDailyCap) {
  struct Case {
    AdType type;
    std::vector<const char*> results;
    std::vector<std::string> ran;
    // How often "+AdLimit" is expected: once for adLimit on either reward type, not at all for the
    // same results on an interstitial.
    size_t limitViews;
    int adsCounted;
  };
  // In the fifth case "bogus" is no known result, and click and rewardFinish have no action in
  // this test, so `ran` holds just loadShow and close. The rewardFinish still counts one ad. In
  // the last case playFinish does the same for an interstitial.
  const Case cases[] = {
      {AdType::reward, {"adLimit", "loadFail"}, {"adLimit", "loadFail"}, 1, 0},
      {AdType::reward2, {"adLimit", "loadFail"}, {"adLimit", "loadFail"}, 1, 0},
      {AdType::Interstitial, {"adLimit", "loadFail"}, {"adLimit", "loadFail"}, 0, 0},
      {AdType::reward, {"willShowFail"}, {"willShowFail"}, 0, 0},
      {AdType::reward, {"loadShow", "bogus", "click", "rewardFinish", "close"}, {"loadShow", "close"}, 0, 1},
      {AdType::Interstitial, {"loadShow", "playFinish", "close"}, {"loadShow", "close"}, 0, 1},
  };
  for (const Case& c : cases) {
    // The framework has already called SetUp once and calls TearDown once more after the loop, so
    // both must bear being run twice in a row.
    SetUp();
    PlayRecorded(c.type, {adCallbackType::loadShow, adCallbackType::loadFail, adCallbackType::close,
                          adCallbackType::adLimit, adCallbackType::willShowFail});
    for (const char* r : c.results) layer->Reply(layer->IdOf("playAd"), r);
    engine.StepFrames(1);
    EXPECT_EQ(ran, c.ran) << c.results.front();
    EXPECT_EQ(Count("+AdLimit"), c.limitViews) << c.results.front();
    EXPECT_EQ(Count("-AdLoad"), c.results.size());  // every result closes the ad-load view, unknown ones too
    EXPECT_EQ(sdk::PlayerInfo::NewcomerWelfareAd_num(), c.adsCounted);
    TearDown();
  }
}

// A playAd call that fails outright is reported as loadFail within Play itself: no frame is
// stepped between the play and the checks.
TEST_F(AdModelTest, RefusedBridgeCallNeverLeavesTheLoadingViewUp) {
  layer->SetError("playAd", "no activity");
  PlayRecorded(AdType::reward, {adCallbackType::loadFail});
  EXPECT_EQ(views, (std::vector<std::string>{"+AdLoad", "-AdLoad"}));
  EXPECT_EQ(ran, std::vector<std::string>{"loadFail"});
  // No entry may stay bound for a call that was refused, since no reply would ever come to release
  // it.
  EXPECT_EQ(sdk::SDKGaming::instance->BoundCount(), 0u);
}

// Follows the count through overlapping plays. The first playFinish makes it 1 and sets the flag;
// the second Play clears the flag, so the first play's rewardFinish makes it 2 and sets the flag
// again; the second play's own playFinish then adds nothing.
TEST_F(AdModelTest, ANewPlayResetsTheSharedRewardFlag) {
  PlayRecorded(AdType::reward, {});
  Send({"playFinish"}, 0);
  EXPECT_EQ(sdk::PlayerInfo::NewcomerWelfareAd_num(), 1);
  // The flag is shared: a play started meanwhile clears it, so the first play's late result counts again.
  PlayRecorded(AdType::reward, {});
  Send({"rewardFinish"}, 0);
  Send({"playFinish"}, 1);
  EXPECT_EQ(sdk::PlayerInfo::NewcomerWelfareAd_num(), 2);
  engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 2);
  PlayRecorded(AdType::reward, {});
  Send({"playFinish"}, 2);
  EXPECT_EQ(sdk::PlayerInfo::NewcomerWelfareAd_num(), 2);  // outside the newcomer stage nothing counts
}

// The count rises by one per show but stops at 1, and falls by one per hide with no stop at 0. A
// banner call goes to the layer on a show only when the count ends at 1, so a page that hides
// twice must show twice before the banner returns.
TEST_F(AdModelTest, BannerBalance) {
  auto shows = [this] { return layer->CallsOf("showBanner").size(); };
  auto hides = [this] { return layer->CallsOf("hideBanner").size(); };
  // These names are left out of the balance for the calls made here: the count stays 0 and nothing
  // reaches the layer.
  AdModel::HideBanner("Loading");
  AdModel::HideBanner("AdLoad");
  AdModel::ShowBanner("FloatBox");
  EXPECT_EQ(AdModel::showBannerCount(), 0);
  EXPECT_EQ(shows() + hides(), 0u);

  AdModel::ShowBanner("UIMain");
  AdModel::ShowBanner("UIMain");
  EXPECT_EQ(AdModel::showBannerCount(), 1);
  // The second show leaves the count at 1 but is still passed on, hence two calls.
  EXPECT_EQ(shows(), 2u);
  // Two hides take the count from 1 to 0 and then to -1, and both are passed on.
  AdModel::HideBanner("Withdraw");
  AdModel::HideBanner("Withdraw");
  EXPECT_EQ(AdModel::showBannerCount(), -1);
  EXPECT_EQ(hides(), 2u);
  AdModel::ShowBanner("Withdraw");
  EXPECT_EQ(shows(), 2u);  // count 0: still covered
  AdModel::ShowBanner("Withdraw");
  EXPECT_EQ(AdModel::showBannerCount(), 1);
  EXPECT_EQ(shows(), 3u);
}

// With no native unit id in the login settings both calls return without touching the layer. The
// callback is not run either, not even with false, so a caller must not wait for it.
TEST_F(AdModelTest, NativeAdIsOffWithoutAUnit) {
  int calls = 0;
  AdModel::ShowNative("UINewcomer", nullptr, [&](bool) { ++calls; });
  AdModel::HideNative("UINewcomer");
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(layer->CallsOf("showNative").empty());
  EXPECT_TRUE(layer->CallsOf("hideNative").empty());
}

TEST_F(AdModelTest, NativeAdFollowsThePageAtTheScreenCentre) {
  // The native unit id has to be in the settings before the first ShowNative, or the ad stays off.
  engine::Settings::Set("sdk.loginConfig", {{"topOnConfig", {{"nativeUnitId", "native-1"}}}});
  engine::InstallUi();
  engine::Screen::SetSize(720, 1280);
  layer->SetResult("showNative", true);
  // Builds a page as the cover check sees it: a canvas with a sorting order and a raycaster, and
  // an image to be hit at the screen centre.
  auto page = [](const std::string& name, int order) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    o->AddComponent<engine::CanvasScaler>();
    auto* raycaster = o->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* image = engine::GameObject::Create("Bg", o);
    // Anchors from corner to corner with a zero size delta stretch the image over the whole
    // canvas, so it lies under the centre at any canvas size.
    image->transform().SetAnchors({0, 0}, {1, 1});
    image->transform().SetSizeDelta({0, 0});
    image->AddComponent<engine::Image>();
    return raycaster;
  };
  std::vector<std::string> shown;
  auto* a = page("CanvasA", 1);
  AdModel::ShowNative("PageA", a, [&](bool ok) { shown.push_back(std::string("A") + (ok ? "1" : "0")); });
  auto* b = page("CanvasB", 2);
  AdModel::ShowNative("PageB", b, [&](bool ok) { shown.push_back(std::string("B") + (ok ? "1" : "0")); });
  // Entrances are listed by canvas name, not by the page name given to ShowNative, in the order in
  // which they asked.
  EXPECT_EQ(AdModel::CurrentNativeEntrances(), (std::vector<std::string>{"CanvasA", "CanvasB"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"A1", "B1"}));

  // A floating box over the centre never covers the ad; the loading view counts as no page.
  auto* box = page("QXBubbleBoxView", 5);
  AdModel::NativeCoverCheck();
  EXPECT_TRUE(layer->CallsOf("hideNative").empty());
  auto* loading = page("QXLoadingView", 6);
  AdModel::NativeCoverCheck();
  ASSERT_EQ(layer->CallsOf("hideNative").size(), 1u);
  EXPECT_EQ(AdModel::CurrentTopEntrance(), "");
  // The frame is stepped before the check so that the destroyed views no longer lie over the
  // centre.
  loading->gameObject()->Destroy();
  box->gameObject()->Destroy();
  engine.StepFrames(1);
  AdModel::NativeCoverCheck();  // B on top again: shown for the last page that asked
  EXPECT_EQ(shown.back(), "B1");
  // One call each for A and B when they asked, and a third for B when the loading view went away.
  EXPECT_EQ(layer->CallsOf("showNative").size(), 3u);

  // Closing B pops its canvas, hides and reloads; A at the centre then changes nothing (the host object runs
  // the cover check every frame).
  AdModel::HideNative("PageB");
  b->gameObject()->Destroy();
  engine.StepFrames(1);
  EXPECT_EQ(AdModel::CurrentTopEntrance(), "CanvasA");
  auto hide = layer->CallsOf("hideNative");
  // The first hide came from the loading view covering the ad, the second from closing B; the
  // closing one carries true as its argument 0.
  ASSERT_EQ(hide.size(), 2u);
  EXPECT_TRUE(engine::android::ArgBool(hide[1].args, 0));
  AdModel::NativeCoverCheck();
  EXPECT_EQ(layer->CallsOf("hideNative").size(), 2u);
  EXPECT_EQ(layer->CallsOf("showNative").size(), 3u);
}

// A close without a reward is held back for up to 3 seconds. In the third case playFinish comes
// after 2.5 seconds, so it runs first and the held close after it, and the extra close adds
// nothing. In the last case 3.5 seconds have passed, so close has already run alone and the late
// rewardFinish is dropped.
TEST_F(AdModelTest, RewardIsHonouredInEitherOrderAroundCloseWithinTheGraceTime) {
  engine::Settings::Set("sdk.adRewardGraceSeconds", 3);
  struct Case {
    const char* name;
    std::vector<const char*> before;  // sent at once
    double wait;                      // then this many seconds
    std::vector<const char*> after;   // then these
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {"reward, close", {"loadShow", "rewardFinish", "close"}, 0, {}, {"loadShow", "rewardFinish", "close"}},
      {"close, reward", {"loadShow", "close"}, 1, {"rewardFinish"}, {"loadShow", "rewardFinish", "close"}},
      {"close, play end", {"loadShow", "close"}, 2.5, {"playFinish", "close"}, {"loadShow", "playFinish", "close"}},
      {"close alone", {"loadShow", "close"}, 3.5, {}, {"loadShow", "close"}},
      {"close, reward too late", {"loadShow", "close"}, 3.5, {"rewardFinish"}, {"loadShow", "close"}},
  };
  for (const Case& c : cases) {
    SetUp();
    PlayRecorded(AdType::reward, {adCallbackType::loadShow, adCallbackType::playFinish, adCallbackType::rewardFinish,
                                  adCallbackType::close});
    const std::string id = layer->IdOf("playAd");
    Send(c.before);
    // With a reward before the close there is nothing to wait for, and the first case finishes at
    // once.
    if (c.wait > 0) {
      EXPECT_EQ(std::count(ran.begin(), ran.end(), "close"), 0) << c.name << ": the close waits for a reward";
      engine.Advance(c.wait);
    }
    for (const char* r : c.after) layer->Reply(id, r);
    engine.StepFrames(1);
    EXPECT_EQ(ran, c.ran) << c.name;
    // Four seconds are longer than the grace time, so anything still pending would have run by
    // now, and the entry must be released.
    engine.Advance(4);
    EXPECT_EQ(ran, c.ran) << c.name << ": nothing more runs";
    EXPECT_FALSE(sdk::SDKGaming::instance->IsBound(id)) << c.name << ": the entry is gone after the grace time";
    TearDown();
  }
}

TEST_F(AdModelTest, SlowFirstAnswerWithinTheAdWaitPlaysAndLateAnswersOfAFailedPlayAreLogged) {
  // The 45 seconds below fall between these two limits. `ran` would hold loadFail if the play went
  // by the general 30 seconds instead of its own 90.
  engine::Settings::Set("sdk.bridgeReplyTimeoutSeconds", 30);
  engine::Settings::Set("sdk.adReplyTimeoutSeconds", 90);
  PlayRecorded(AdType::reward, {adCallbackType::loadShow, adCallbackType::loadFail, adCallbackType::rewardFinish,
                                adCallbackType::close});
  engine.Advance(45);  // past the other bridge replies' wait
  EXPECT_TRUE(ran.empty());
  Send({"loadShow", "rewardFinish", "close"});
  EXPECT_EQ(ran, (std::vector<std::string>{"loadShow", "rewardFinish", "close"}));

  std::vector<std::string> warnings;
  // The hook writes to a local vector by reference, so it must be removed before the test returns.
  int hook = engine::log::AddHook([&](engine::log::Level l, const std::string& m, const std::string&) {
    if (l == engine::log::Level::Warning) warnings.push_back(m);
  });
  ran.clear();
  PlayRecorded(AdType::reward, {adCallbackType::loadShow, adCallbackType::loadFail, adCallbackType::rewardFinish,
                                adCallbackType::close});
  const std::string id = layer->IdOf("playAd", 1);
  engine.Advance(91);
  EXPECT_EQ(ran, std::vector<std::string>{"loadFail"});
  // Three hides came from the first play's results and the fourth from the second play's timeout.
  EXPECT_EQ(Count("-AdLoad"), 4u) << "the failure closed the ad-load view";
  Send({"loadShow", "rewardFinish"}, 1);
  engine::log::RemoveHook(hook);
  EXPECT_EQ(ran, std::vector<std::string>{"loadFail"}) << "a failed play runs nothing more";
  // A position of 0 means that the message begins with this text. Two are expected, one for each
  // late result.
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [&](const std::string& w) { return w.find("ad play " + id + " had already failed") == 0; }),
            2);
  // The late answers were still matched to the failed play by its id; after a further wait the
  // entry is gone.
  engine.Advance(91);
  EXPECT_FALSE(sdk::SDKGaming::instance->IsBound(id));
}
