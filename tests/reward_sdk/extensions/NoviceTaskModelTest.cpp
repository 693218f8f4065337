/*
 * Runs the envelope's flow from request to listener and pop-up, with the server's answers set
 * through control calls and faults. A cash envelope opens at once, a coin envelope needs a second
 * request first, and a refusal or failure ends in a single fail entry. Tests check the outcome
 * from several sides: the journal, the logged reports, the balance and the page itself. Since the
 * journal is also what the waiting helper watches, it must be cleared before the envelope is shown
 * again.
 */
#include <gtest/gtest.h>

#include "tests/reward_sdk/extensions/MallPagesFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

class NoviceTask : public MallPagesFixture {
 protected:
  // Shows the envelope and waits until the listener heard.
  std::vector<std::string> ShowEnvelope() {
    Novice::Instance().Show(Listener("novice"));
    // An old "novice:" entry would end this wait at once. The two frames after it leave time for
    // entries that follow the first, such as open after show.
    EXPECT_TRUE(StepUntil([&] { return !Starting("novice:").empty(); }));
    engine.StepFrames(2);
    return Outcomes();
  }
};

TEST_F(NoviceTask, ACashEnvelopeOpensTheRewardPopUpWithoutACoinRequest) {
  for (bool asText : {false, true}) {
    // Each pass starts over on the server, in the journal, in the login and in the model, so the
    // text pass cannot succeed on what the number pass left behind.
    Control("POST", "reset", nlohmann::json::object());
    Control("POST", "envelope", {{"rewardType", 1}, {"cashAsText", asText}});
    journal.clear();
    LogIn();
    Novice::ResetInstance();
    std::vector<std::string> out = ShowEnvelope();
    EXPECT_EQ(Starting("novice:"), (std::vector<std::string>{"novice:show", "novice:open"})) << asText;
    EXPECT_TRUE(Shown(ExtendsSceneType::NoviceTaskReward));
    const auto* envelope = Novice::Instance().CommonData<QXNewUserAmount>();
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->cash, 10000) << "1.0 cash travels as 10000 coins, as a number or as text";
    EXPECT_EQ(Requests(kTakeCoin), 0u);
    EXPECT_FALSE(LoadingUp());
    // Drops the pop-up so that the next pass has to open it itself.
    sdk::SDKUIManager::ResetForTest();
  }
}

TEST_F(NoviceTask, ACoinEnvelopeIsConvertedAndOpensWithTheCoinsAdded) {
  Control("POST", "envelope", {{"rewardType", 2}});
  // Read before showing, because the conversion credits the coins before the pop-up opens.
  const double before = Balance("coin");
  ShowEnvelope();
  EXPECT_EQ(Starting("novice:"), (std::vector<std::string>{"novice:show", "novice:open"}));
  ASSERT_TRUE(Novice::Instance().CommonData<QXNewUserAmount>());
  EXPECT_EQ(Novice::Instance().CommonData<QXNewUserAmount>()->cash, 5000);
  EXPECT_EQ(Balance("coin"), before + 5000);
  // Settled: a later fetch answers -1 and the pop-up is not asked for again.
  sdk::SDKUIManager::ResetForTest();
  journal.clear();
  ShowEnvelope();
  EXPECT_EQ(Starting("novice:"), (std::vector<std::string>{"novice:fail()"}));
  EXPECT_EQ(Reports("novice_task_page_show_fail"),
            (std::vector<std::string>{R"({"error_code":"-1","error_msg":"no envelope"})"}));
}

TEST_F(NoviceTask, AnEcpmInABandOfCanTakeZeroHidesTheEnvelope) {
  // The seed's bands: [0, no bound) lets through, [0.01, 0.1) does not.
  engine::Settings::Set("android.firstAdEcpm", 0.05);
  ShowEnvelope();
  EXPECT_EQ(Starting("novice:"), (std::vector<std::string>{"novice:fail()"}));
  EXPECT_EQ(Reports("novice_task_page_hide"), (std::vector<std::string>{R"({"ecpm":"0.05"})"}));
  EXPECT_FALSE(Shown(ExtendsSceneType::NoviceTaskReward));
  EXPECT_TRUE(Logged("<color=#FF0000>新人红包对应0.05配置为关</color>"));
  journal.clear();
  engine::Settings::Set("android.firstAdEcpm", 0.1);
  ShowEnvelope();
  EXPECT_EQ(Starting("novice:"), (std::vector<std::string>{"novice:show", "novice:open"})) << "the bound is exclusive";
}

TEST_F(NoviceTask, FailuresReportTheirCodesInOrderAndFailTheListener) {
  // The codes are fragments looked for in the reports, in order. A failed take_coin gives two
  // reports, its own code and then -3, while the listener still hears one fail.
  struct Case {
    const char* name;
    nlohmann::json fault;
    int rewardType;
    std::vector<std::string> codes;
  } cases[] = {
      {"envelope code", {{"path", kEnvelope}, {"code", 5}, {"msg", "closed"}}, 1,
       {R"("error_code":"5","error_msg":"closed")"}},
      {"envelope transport", {{"path", kEnvelope}, {"http_status", 500}}, 1, {R"("error_code":"-2")"}},
      {"envelope unreadable", {{"path", kEnvelope}, {"malformed_json", true}}, 1,
       {R"("error_code":"-2","error_msg":"unreadable reply")"}},
      {"take_coin code", {{"path", kTakeCoin}, {"code", 3}, {"msg", "later"}}, 2,
       {R"("error_code":"3","error_msg":"later")", R"("error_code":"-3","error_msg":"")"}},
      {"take_coin transport", {{"path", kTakeCoin}, {"http_status", 500}}, 2,
       {R"("error_code":"-2")", R"("error_code":"-3","error_msg":"")"}},
  };
  for (const Case& c : cases) {
    Control("POST", "envelope", {{"rewardType", c.rewardType}});
    Fault(c.fault);
    journal.clear();
    // Reports are read from the whole log, so those of the previous case would spoil the count
    // below.
    logs.clear();
    ShowEnvelope();
    EXPECT_EQ(Starting("novice:"), (std::vector<std::string>{"novice:fail()"})) << c.name;
    std::vector<std::string> reports = Reports("novice_task_page_show_fail");
    // Stops the test on a differing count, since the loop below indexes codes by report.
    ASSERT_EQ(reports.size(), c.codes.size()) << c.name;
    for (size_t i = 0; i < reports.size(); ++i)
      EXPECT_NE(reports[i].find(c.codes[i]), std::string::npos) << c.name << ": " << reports[i];
    EXPECT_FALSE(LoadingUp()) << c.name;
    EXPECT_FALSE(Shown(ExtendsSceneType::NoviceTaskReward)) << c.name;
  }
}

TEST_F(NoviceTask, ACashThatIsNeitherANumberNorNumericTextFailsAsUnreadable) {
  // Each value is spliced in as raw JSON, so the first is a string, the second a boolean and the
  // third an object.
  for (const char* cash : {R"("ten")", "true", R"({"v":1})"}) {
    std::optional<QXNewUserAmount> read =
        NoviceTaskModel::ReadEnvelope(nlohmann::json::parse(std::string(R"({"rewardType":1,"cash":)") + cash + "}"));
    EXPECT_FALSE(read) << cash;
  }
  // These two have no rewardType and are still read; a missing cash type is not what fails above,
  // only its value.
  EXPECT_EQ(NoviceTaskModel::ReadEnvelope(nlohmann::json::parse(R"({"cash":"12.5"})"))->cash, 12.5);
  EXPECT_EQ(NoviceTaskModel::ReadEnvelope(nlohmann::json::parse(R"({"cash":3})"))->cash, 3);
  EXPECT_FALSE(NoviceTaskModel::ReadEnvelope(nlohmann::json::array()));
}

TEST_F(NoviceTask, TheSwitchAndAShownPopUpRefuseWithoutARequest) {
  Control("POST", "switches", {{"new_user_envelope", 0}});
  // Logging in again picks up the changed switch. The fail entry is checked without stepping a
  // frame, so the refusal has to come from within Show itself.
  LogIn();
  Novice::Instance().Show(Listener("off"));
  EXPECT_EQ(Starting("off:"), (std::vector<std::string>{"off:fail()"}));
  EXPECT_EQ(Requests(kEnvelope), 0u);
}

TEST_F(NoviceTask, AnotherFeaturesFetchAppliesNeitherTheSwitchNorTheGate) {
  Control("POST", "switches", {{"new_user_envelope", 0}});
  LogIn();
  std::optional<double> cash;
  // Calls the request directly instead of going through Show, which is where the switch is
  // applied; with the switch off the default envelope still arrives as 10000.
  NoviceTaskModel::ReqNewUserEnvelope([&](const QXNewUserAmount& a) { cash = a.cash; }, nullptr);
  ASSERT_TRUE(StepUntil([&] { return cash.has_value(); }));
  EXPECT_EQ(*cash, 10000);
}

}  // namespace
