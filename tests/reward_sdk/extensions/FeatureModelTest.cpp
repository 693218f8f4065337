/*
 * Exercises the show path that the feature models share: the gate, the optional fetch, the
 * page_show report, the listener's outcome and the stored record. ProbeModel fetches through
 * ReqStar before its page opens, while RuleModel opens without a request. Listener calls and
 * reported events go into one journal, so comparing Outcomes() with a list checks their order as
 * well as their number. The models are singletons, which is why the fixture resets them before and
 * after each test.
 */
#include <gtest/gtest.h>

#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/framework/ViewModel.h"
#include "tests/reward_sdk/extensions/StandinPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

// The path as the server counts it. The model below asks for ServerHost() plus
// "/api/ad_rebate/wheel_info", so the host has to bring the leading "/overseas_game_service" for
// Requests and Fault to match.
constexpr const char* kWheelInfo = "/overseas_game_service/api/ad_rebate/wheel_info";

// A form-A model: the wheel's data, gated on its own switch.
class ProbeModel : public ViewModel<ProbeModel> {
 public:
  void Show(ViewListener l) override { ShowFetched(ExtendsSceneType::NewLuckyWheel, ExtendsSceneType::NewLuckyWheel, l); }
  void ReqStar(Action success, Action fail) override {
    FetchGet<engine::json::Json>(sdk::FrameConst::ServerHost() + "/api/ad_rebate/wheel_info", std::nullopt,
                                 std::move(success), std::move(fail));
  }
};

// A form-B and a form-C model on the bonus-pool page.
class RuleModel : public ViewModel<RuleModel> {
 public:
  void Show(ViewListener l) override { ShowAtOnce(ExtendsSceneType::BonusPool, ExtendsSceneType::BonusPool, l); }
  void ReqStar(Action, Action) override { ShowView(); }
  void Show(int record, ViewListener l) { ShowWith(record, ExtendsSceneType::BonusPool, ExtendsSceneType::BonusPool, l); }
};

class FeatureModel : public StandinPageFixture {
 protected:
  // The reset comes after the base set-up and is repeated in TearDown before the base is torn
  // down, so a record, listener or running fetch does not pass from one test to the next.
  void SetUp() override {
    StandinPageFixture::SetUp();
    ProbeModel::ResetInstance();
    RuleModel::ResetInstance();
  }
  void TearDown() override {
    ProbeModel::ResetInstance();
    RuleModel::ResetInstance();
    StandinPageFixture::TearDown();
  }
  void Switches(const nlohmann::json& on) { Control("POST", "switches", on); }
  engine::GameObject* Loading() { return sdk::SDKUIManager::Instance().GetView(sdk::SceneType::Loading); }
  // True also before any fetch has begun, so it is meaningful only after a Show that started one.
  bool Settled() { return !ProbeModel::Instance().fetching(); }
};

TEST_F(FeatureModel, ARefusedGateFailsAtOnceAndRequestsNothing) {
  ProbeModel::Instance().Show(Listener("early"));  // before login every type is off
  // Set before LogIn, because the gate reads the switches that arrive with the login data.
  Switches({{"new_lucky_wheel", 0}});
  LogIn();
  ProbeModel::Instance().Show(Listener("off"));
  ProbeModel::Instance().Show(nullptr);  // a null listener is allowed
  // Three shows give two entries: the one with the null listener is refused without leaving a
  // trace. The zero requests below show that the gate is checked before the fetch starts.
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"early:fail()", "off:fail()"}));
  EXPECT_EQ(Requests(kWheelInfo), 0u);
  EXPECT_FALSE(ProbeModel::Instance().fetching());
}

TEST_F(FeatureModel, SuccessReportsPageShowBeforeThePageOpensAndKeepsTheRecord) {
  LogIn();
  ProbeModel::Instance().Show(Listener("a"));
  ASSERT_TRUE(Loading() && Loading()->activeSelf()) << "loading shown while the fetch runs";
  ASSERT_TRUE(StepUntil([&] { return Settled(); }));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"event:page_show page_name=NewLuckyWheel", "a:show", "a:open"}));
  EXPECT_FALSE(Loading()->activeSelf());
  const auto* record = ProbeModel::Instance().CommonData<engine::json::Json>();
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->contains("wheelRewards"));
  EXPECT_TRUE(Logged("<color=#737373>上报事件：page_show 属性：{\"page_name\":\"NewLuckyWheel\"}</color>"));
  // While the page is shown a further show is refused and leaves the page alone.
  ProbeModel::Instance().Show(Listener("b"));
  EXPECT_EQ(Outcomes().back(), "b:fail()");
  EXPECT_TRUE(sdk::SDKUIManager::Instance().IsShow(ViewKey(ExtendsSceneType::NewLuckyWheel)));
}

TEST_F(FeatureModel, ANonZeroCodeFailsKeepsTheLastRecordAndHidesLoadingOnce) {
  LogIn();
  ProbeModel::Instance().Show(nullptr);
  ASSERT_TRUE(StepUntil([&] { return Settled(); }));
  // The page has to go first: while it is shown a further Show is refused, and none of the faults
  // below would be requested.
  ProbeModel::Instance().DestroyView();
  // Held by value, so the comparison after each fault is with the record as it was and not with
  // whatever the model holds by then.
  const engine::json::Json kept = *ProbeModel::Instance().CommonData<engine::json::Json>();
  // Three ways to fail: a reply with a non-zero code, an HTTP error status and a body that does
  // not parse. The listener hears the same plain fail() for each.
  for (const nlohmann::json& fault : {nlohmann::json{{"path", kWheelInfo}, {"code", 1001}, {"msg", "no wheel"}},
                                      nlohmann::json{{"path", kWheelInfo}, {"http_status", 502}},
                                      nlohmann::json{{"path", kWheelInfo}, {"malformed_json", true}}}) {
    journal.clear();
    Fault(fault);
    int hides = 0;
    ProbeModel::Instance().Show(Listener("f"));
    ASSERT_TRUE(Loading()->activeSelf());
    ASSERT_TRUE(StepUntil([&] {
      if (!Loading()->activeSelf() && hides == 0) ++hides;
      return Settled();
    }));
    // Two frames more, so that a second outcome arriving late would still appear in the journal.
    engine.StepFrames(2);
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{"f:fail()"})) << fault.dump();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(Loading()->activeSelf());
    EXPECT_EQ(*ProbeModel::Instance().CommonData<engine::json::Json>(), kept) << fault.dump();
  }
}

TEST_F(FeatureModel, TwoShowsBeforeTheReplyGiveEachListenerOneOutcome) {
  LogIn();
  ProbeModel::Instance().Show(Listener("game"));
  ProbeModel::Instance().Show(Listener("icon"));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"game:fail()"})) << "the replaced listener hears at once";
  // The fetch started for "game" goes on and its reply is delivered to "icon", the listener in
  // place when it lands.
  ASSERT_TRUE(StepUntil([&] { return Settled(); }));
  engine.StepFrames(2);
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"game:fail()", "event:page_show page_name=NewLuckyWheel",
                                                  "icon:show", "icon:open"}));
  EXPECT_EQ(Requests(kWheelInfo), 1u) << "the second show joined the running fetch";
}

TEST_F(FeatureModel, FormsBAndCOpenAtOnceWithoutLoading) {
  Switches({{"bonus_pool", 1}});
  LogIn();
  RuleModel::Instance().Show(Listener("rule"));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"event:page_show page_name=BonusPool", "rule:show", "rule:open"}));
  // Null rather than inactive: the loading view was not even created.
  EXPECT_EQ(Loading(), nullptr);
  RuleModel::Instance().Show(7, Listener("again"));
  EXPECT_EQ(Outcomes().back(), "again:fail()") << "the page is shown";
  RuleModel::Instance().DestroyView();
  // The same call that was refused above succeeds once the page is gone, and the 7 becomes the
  // model's record without a fetch.
  RuleModel::Instance().Show(7, Listener("record"));
  EXPECT_EQ(*RuleModel::Instance().CommonData<int>(), 7);
  EXPECT_EQ(Outcomes().back(), "record:open");
}

TEST_F(FeatureModel, AMissingRegistryRowFailsAfterPageShow) {
  Switches({{"christmas", 1}});
  LogIn();
  // The christmas switch lets this type through the gate, but the registry has no row for it. The
  // page_show entry therefore comes first and the failure second, with a reason, unlike the bare
  // fail() of a closed gate.
  struct Tree : ViewModel<Tree> {
    void Show(ViewListener l) override { ShowAtOnce(ExtendsSceneType::ChristmasTask, ExtendsSceneType::ChristmasTask, l); }
    void ReqStar(Action, Action) override { ShowView(); }
  };
  Tree::Instance().Show(Listener("tree"));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"event:page_show page_name=ChristmasTask",
                                                  "tree:fail(config is null)"}));
  // The fixture does not know this local model, so the test resets it itself.
  Tree::ResetInstance();
}

}  // namespace
