#include <gtest/gtest.h>

#include "frame/language/LanguagesTool.h"
#include "platform/device/Device.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/tasks/QXOPRedeemModel.h"
#include "reward_sdk/extensions/tasks/QXOPTabs.h"
#include "reward_sdk/extensions/tasks/QXOperationalModel.h"
#include "reward_sdk/extensions/tasks/QXOperationalView.h"
#include "tests/reward_sdk/extensions/OpsPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using OPType = QXOperationalModel::OPType;
using Outcome = QXOPRedeemModel::Outcome;

namespace {

// Used both to count requests and to aim faults, so the two speak of the same endpoint.
constexpr const char* kRedeem = "/overseas_game_service/api/activity/redeem";

TEST(QXOPRedeemModelTest, BodyCarriesTheCodeAsTypedThroughTheJsonWriter) {
  struct Case {
    std::string code, body;
  } cases[] = {
      {"PELLORY2024", R"({"data":{"redeemCode":"PELLORY2024"}})"},
      {R"(a"b\c)", R"({"data":{"redeemCode":"a\"b\\c"}})"},
      {"<b>x</b>\t\x01", "{\"data\":{\"redeemCode\":\"<b>x</b>\\t\\u0001\"}}"},
      {"código✓", "{\"data\":{\"redeemCode\":\"código✓\"}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(QXOPRedeemModel::Body(c.code), c.body) << c.code;
  // Only the ends are trimmed: the blank inside "AB C" stays, and a text of nothing but whitespace
  // becomes empty, which the page later treats as a bad code.
  EXPECT_EQ(QXOPRedeemModel::Trim("  \tAB C \n"), "AB C");
  EXPECT_EQ(QXOPRedeemModel::Trim(" \t\n "), "");
}

// Each text is read twice, as a reply and as a failure. A reply is Redeemed with code 0 and result
// 1, even if both amounts are 0; a result of 0 or another code is Refused; without a code, or
// without JSON, it is a NetworkError. A failure text is Refused only when it carries a non-empty
// msg.
TEST(QXOPRedeemModelTest, RepliesAndFailureTexts) {
  struct Case {
    const char* text;
    Outcome reply, failure;
  } cases[] = {
      {R"({"code":0,"msg":"","data":{"addCoin":5,"addBonus":0.5,"result":1}})", Outcome::Redeemed, Outcome::NetworkError},
      {R"({"code":0,"msg":"","data":{"addCoin":0,"addBonus":0,"result":1}})", Outcome::Redeemed, Outcome::NetworkError},
      {R"({"code":0,"msg":"","data":{"result":0}})", Outcome::Refused, Outcome::NetworkError},
      {R"({"code":1,"msg":"already redeemed","data":{}})", Outcome::Refused, Outcome::Refused},
      {R"({"code":500,"msg":""})", Outcome::Refused, Outcome::NetworkError},
      {R"({"msg":"no code"})", Outcome::NetworkError, Outcome::Refused},
      {"Couldn't connect to server", Outcome::NetworkError, Outcome::NetworkError},
      {"", Outcome::NetworkError, Outcome::NetworkError},
  };
  for (const Case& c : cases) {
    // A new model for each row keeps amounts read from an earlier reply out of the next one.
    QXOPRedeemModel m;
    EXPECT_EQ(QXOPRedeemModel::ReadReply(c.text, m), c.reply) << c.text;
    EXPECT_EQ(QXOPRedeemModel::ReadFailure(c.text), c.failure) << c.text;
  }
  // The reply here lacks msg and has an additional type field; neither may stop the amounts from
  // being read.
  QXOPRedeemModel m;
  ASSERT_EQ(QXOPRedeemModel::ReadReply(R"({"code":0,"data":{"addCoin":5,"addBonus":0.5,"result":1,"type":2}})", m),
            Outcome::Redeemed);
  EXPECT_EQ(m.addCoin, 5);
  EXPECT_EQ(m.addBonus, 0.5);
}

// The hub logged in with its switch on.
class QXOperationalTest : public OpsPageFixture {
 protected:
  // The hub model keeps its banner and announcement between openings and falls back on them when a
  // fetch fails, so a leftover instance would show one test's content in the next.
  void ResetModels() override {
    QXOperationalModel::ResetInstance();
    Drelmo::Sorvik::QXSDK::EnterSDKConfigManager::ResetForTest();
  }
  // The switch lives in the login data, so it can be set only after the base SetUp has logged in.
  // With Balance at 0 the hub refuses to open.
  void SetUp() override {
    OpsPageFixture::SetUp();
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 1;
  }
  QXOperationalModel& model() { return QXOperationalModel::Instance(); }
  engine::GameObject* Hub() { return Page(ExtendsSceneType::Operational); }
  // Show returns before the page exists, so frames run until it turns up; one more frame lets it
  // settle before a test reads it. False means it never came, which callers turn into an ASSERT
  // because they dereference Hub() next.
  bool OpenHub() {
    model().Show(nullptr);
    const bool shown = StepUntil([&] { return Hub() != nullptr; });
    engine.StepFrames(1);
    return shown;
  }
  // "activityBtn,questionBtn,...>selected content".
  std::string Tabs(engine::GameObject* page) {
    auto* view = page ? page->GetComponent<QXOperationalView>() : nullptr;
    // A readable marker instead of a null dereference, so a missing page shows up in the
    // comparison's message.
    if (!view) return "<no page>";
    std::string out;
    for (const char* name : {"activityBtn", "announceBtn", "questionBtn", "redeemBtn"})
      if (page->FindDeep(name)->activeSelf()) out += std::string(out.empty() ? "" : ",") + name;
    out += ">";
    // Content names are joined without a separator: two panels active at once would read
    // "activityObjredeemObj" and fail the comparison.
    for (const char* name : {"activityObj", "announceObj", "questionObj", "redeemObj"})
      if (page->FindDeep(name)->activeSelf()) out += name;
    return out;
  }
  // Needs an open hub, since Hub() is dereferenced unchecked.
  void TypeCode(const std::string& code) {
    Hub()->FindDeep("codeInput")->GetComponent<engine::InputField>()->SetText(code);
  }
  // The reward view is a common view, looked up apart from the hub, so it can be found after the
  // hub has closed.
  bool RewardShown() { return sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::RewardView) != nullptr; }
};

// The banner brings activityBtn and the announcement brings announceBtn, while the question and
// redeem tabs show in each row. If the tab asked for by showType is missing, the first shown one
// is selected: Activity without a banner lands on announceObj, or on questionObj when there is no
// announcement either.
TEST_F(QXOperationalTest, TabsFollowBannerAnnouncementAndShowType) {
  struct Case {
    bool banner, announce;
    OPType showType;
    const char* tabs;
  } cases[] = {
      {true, true, OPType::Activity, "activityBtn,announceBtn,questionBtn,redeemBtn>activityObj"},
      {true, true, OPType::Announce, "activityBtn,announceBtn,questionBtn,redeemBtn>announceObj"},
      {false, true, OPType::Activity, "announceBtn,questionBtn,redeemBtn>announceObj"},
      {false, false, OPType::Activity, "questionBtn,redeemBtn>questionObj"},
      {false, false, OPType::Announce, "questionBtn,redeemBtn>questionObj"},
      {false, false, OPType::Redeem, "questionBtn,redeemBtn>redeemObj"},
      {true, false, OPType::QA, "activityBtn,questionBtn,redeemBtn>questionObj"},
  };
  for (const Case& c : cases) {
    // The model is filled by hand and ShowView called directly, which skips the fetch in Show; the
    // scene type therefore has to be set here too.
    QXOperationalModel& m = model();
    // The same instance serves all rows, so what the row before configured must be cleared.
    m.activityConfig.reset();
    m.announceConfig.reset();
    if (c.banner) m.activityConfig = Drelmo::Sorvik::QXSDK::WeMedia{"", "https://media.example.test/x"};
    if (c.announce) m.announceConfig = Drelmo::Sorvik::QXSDK::QXPopUpAnnounceConfig{"Hello"};
    m.showType = c.showType;
    m.sceneType = ExtendsSceneType::Operational;
    m.ShowView();
    EXPECT_EQ(Tabs(Hub()), c.tabs) << c.banner << c.announce << static_cast<int>(c.showType);
    // The old page has to be gone before the next round, or Hub() could return it and Tabs would
    // describe the wrong row.
    Hub()->GetComponent<QXOperationalView>()->Destroy();
    engine.StepFrames(1);
  }
}

TEST_F(QXOperationalTest, OpensWithTheBannerAndAnnouncementOfTheStandin) {
  // With the switch off the listener hears the failure within Show itself, as no frame is stepped
  // before the check.
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 0;
  model().Show(Listener("hub"));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"hub:fail()"}));
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 1;

  ASSERT_TRUE(OpenHub());
  engine::GameObject* hub = Hub();
  EXPECT_EQ(Tabs(hub), "activityBtn,announceBtn,questionBtn,redeemBtn>activityObj");
  EXPECT_EQ(Text(hub, "des"), "New wheel prizes this week. Good luck!");
  EXPECT_TRUE(Logged("上报事件：WeMedia_show, 属性：{}"));
  // The banner image is asked of the stand-in's files.
  EXPECT_TRUE(StepUntil([&] { return Requests("/files/img/banner.png") > 0; }));
  Tap(hub, "open");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://media.example.test/pellory"}));
  EXPECT_TRUE(Logged("上报事件：WeMedia_click, 属性：{}"));

  // The selected tab again changes nothing; another one swaps content and button images.
  Tap(hub, "activityBtn");
  EXPECT_EQ(Tabs(hub), "activityBtn,announceBtn,questionBtn,redeemBtn>activityObj");
  Tap(hub, "redeemBtn");
  EXPECT_EQ(Tabs(hub), "activityBtn,announceBtn,questionBtn,redeemBtn>redeemObj");
  // Looks at the button image: the newly selected tab takes tab_select and the one left behind
  // must return to tab_normal.
  auto sprite = [&](const char* b) { return hub->FindDeep(b)->GetComponent<engine::Image>()->sprite(); };
  EXPECT_EQ(sprite("redeemBtn"), engine::Sprites::Load("sdk/art/ops/tab_select"));
  EXPECT_EQ(sprite("activityBtn"), engine::Sprites::Load("sdk/art/ops/tab_normal"));

  Tap(hub, "backBtn");
  EXPECT_EQ(Hub(), nullptr);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "event:page_quit_click page_name=Operational"), journal.end());

  // Both configurations failing: the page opens with the banner and announcement of before.
  Fault({{"path", "/overseas_game_service/api/game/config"}, {"http_status", 500}, {"count", 0}});
  ASSERT_TRUE(OpenHub());
  EXPECT_EQ(Tabs(Hub()), "activityBtn,announceBtn,questionBtn,redeemBtn>activityObj");
}

// The answer panel's send and the direct contact q5 write to different addresses but count into
// one stored number, QuestionCount.
TEST_F(QXOperationalTest, QaTabMailsThroughTheSharedQuota) {
  model().showType = OPType::QA;
  ASSERT_TRUE(OpenHub());
  engine::GameObject* hub = Hub();
  EXPECT_FALSE(hub->FindDeep("AnswerObj")->activeSelf());
  Tap(hub, "q4");
  EXPECT_TRUE(hub->FindDeep("AnswerObj")->activeSelf());
  EXPECT_EQ(Text(hub->FindDeep("AnswerObj"), "questionText"), LanguagesTool::Ins().GetTextByKey("Question4Q"));
  EXPECT_EQ(Text(hub->FindDeep("AnswerObj"), "mailText"), "pay@example.test");
  // The second tap falls into the guard's wait. Four taps on the two senders thus give two mails
  // and a QuestionCount of 2.
  Tap(hub, "sendMall");
  Tap(hub, "sendMall");
  Tap(hub->FindDeep("AnswerObj"), "close");
  Tap(hub, "q5");
  Tap(hub, "q5");
  EXPECT_EQ(Mails(), (std::vector<std::string>{"pay@example.test", "hi@example.test"}));
  EXPECT_EQ(engine::KeyValueStore::GetInt("QuestionCount"), 2);
}

// Both guards hold for 3 s of game time and then let go, also when the QA tab was switched away meanwhile.
TEST_F(QXOperationalTest, QaGuardsLetGoAfterThreeSecondsAcrossATabSwitch) {
  model().showType = OPType::QA;
  ASSERT_TRUE(OpenHub());
  engine::GameObject* hub = Hub();
  // Contact, then the answer panel's send; the panel closes again so that q5 can be reached.
  auto mailBoth = [&] {
    Tap(hub, "q5");
    Tap(hub, "q4");
    Tap(hub, "sendMall");
    Tap(hub->FindDeep("AnswerObj"), "close");
  };
  // The first pair of mails starts both waits; the times below count from here.
  mailBoth();
  ASSERT_EQ(Mails(), (std::vector<std::string>{"hi@example.test", "pay@example.test"}));
  Tap(hub, "redeemBtn");
  // Passes with the QA tab hidden, so the wait must not depend on the tab being active.
  engine.Advance(1);
  Tap(hub, "questionBtn");
  ASSERT_EQ(Tabs(hub), "activityBtn,announceBtn,questionBtn,redeemBtn>questionObj");
  mailBoth();
  EXPECT_EQ(Mails().size(), 2u) << "within the 3 s both guards still hold";
  Tap(hub, "redeemBtn");
  // Together with the second before, this makes up the 3 s since the first pair. The swallowed
  // taps in between must not restart the wait, or the guards would still hold at this point.
  engine.Advance(2);
  Tap(hub, "questionBtn");
  mailBoth();
  EXPECT_EQ(Mails(), (std::vector<std::string>{"hi@example.test", "pay@example.test", "hi@example.test",
                                               "pay@example.test"}));
  EXPECT_EQ(engine::KeyValueStore::GetInt("QuestionCount"), 4);
}

TEST_F(QXOperationalTest, RedeemCreditsOpensTheRewardAndRefusesTheCodeAgain) {
  // The player starts with 10 coins and 0.5 bonus. The code adds 500 coins and 0.1 bonus, so the
  // listener must hear the new totals, 510 and 0.6, and not the increments.
  Drelmo::Sorvik::QXSDK::PlayerInfo::PlayerWithdrawInfo = Drelmo::Sorvik::QXSDK::PlayerBonusRecord{10, 1, 0.5, 0, 0};
  std::vector<std::pair<double, double>> published;
  Drelmo::Sorvik::QXSDK::PlayerInfo::scoreSyncListener.AddListener(
      [&](double coin, double bonus) { published.emplace_back(coin, bonus); });
  model().showType = OPType::Redeem;
  ASSERT_TRUE(OpenHub());
  const double bonusBefore = Balance("bonus_pool");

  // Blanks trim down to an empty code, which the page turns down itself without asking the server.
  TypeCode("   ");
  Tap(Hub(), "btn");
  EXPECT_EQ(ToastText(), "Invalid Code format");
  EXPECT_EQ(Requests(kRedeem), 0u);

  // Typed with blanks at both ends but sent without them, as the recorded body shows. The field is
  // emptied on success, whereas a refusal further down leaves the code in place for correction.
  TypeCode("  PELLORY2024 ");
  Tap(Hub(), "btn");
  ASSERT_TRUE(StepUntil([&] { return RewardShown(); }));
  EXPECT_EQ(ToastText(), LanguagesTool::Ins().GetTextByKey("Redemption_Success"));
  EXPECT_EQ(Hub()->FindDeep("codeInput")->GetComponent<engine::InputField>()->text(), "");
  nlohmann::json sent = Control("GET", std::string("requests?path=") + kRedeem);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["body"], R"({"data":{"redeemCode":"PELLORY2024"}})");
  EXPECT_NEAR(Balance("bonus_pool") - bonusBefore, 0.1, 1e-9);
  EXPECT_EQ(published, (std::vector<std::pair<double, double>>{{510, 0.6}}));

  // The same code again: refused by the server with a message.
  sdk::SDKUIManager::Instance().DestroyView(sdk::SceneCommonType::RewardView);
  // The reward view was removed just before, so finding none at the end proves that the refused
  // codes opened no new one.
  TypeCode("PELLORY2024");
  Tap(Hub(), "btn");
  // Both conditions are needed: the toast still shows the earlier success until the reply is
  // handled, and the request count alone rises before that.
  ASSERT_TRUE(StepUntil([&] { return Requests(kRedeem) == 2 && ToastText() == LanguagesTool::Ins().GetTextByKey("Redemption_Error"); }));
  EXPECT_EQ(Hub()->FindDeep("codeInput")->GetComponent<engine::InputField>()->text(), "PELLORY2024");

  // An expired code: code 0, result 0.
  sdk::QXToastView::Instance->contentText->SetText("");
  // The toast was emptied first because the last refusal left the same words in it, which would
  // end the wait below at once.
  TypeCode("SUMMER2023");
  Tap(Hub(), "btn");
  ASSERT_TRUE(StepUntil([&] { return ToastText() == LanguagesTool::Ins().GetTextByKey("Redemption_Error"); }));

  // Status faults: with a message the error toast, without one the network-error toast.
  struct Case {
    nlohmann::json fault;
    const char* toastKey;
  } cases[] = {{{{"path", kRedeem}, {"http_status", 500}, {"msg", "busy"}}, "Redemption_Error"},
               {{{"path", kRedeem}, {"http_status", 502}, {"msg", ""}}, "NetworkError"}};
  for (const Case& c : cases) {
    sdk::QXToastView::Instance->contentText->SetText("");
    Fault(c.fault);
    TypeCode("BUBBLES");
    Tap(Hub(), "btn");
    ASSERT_TRUE(StepUntil([&] { return !ToastText().empty(); })) << c.toastKey;
    EXPECT_EQ(ToastText(), LanguagesTool::Ins().GetTextByKey(c.toastKey));
  }
  EXPECT_FALSE(RewardShown());
  // Still the single entry of the successful redeem; refusals and faults publish nothing.
  EXPECT_EQ(published.size(), 1u);
}

TEST_F(QXOperationalTest, ARedeemReplyAfterThePageClosedStillCreditsAndToasts) {
  model().showType = OPType::Redeem;
  ASSERT_TRUE(OpenHub());
  // The delay leaves time to close the page while the request is under way.
  Fault({{"path", kRedeem}, {"delay_ms", 300}});
  TypeCode("BUBBLES");
  Tap(Hub(), "btn");
  // The loading overlay holds taps meanwhile; the page goes another way.
  Hub()->GetComponent<QXOperationalView>()->CloseView(false);
  engine.StepFrames(1);
  EXPECT_EQ(Hub(), nullptr);
  // The credit and the toasts must not rely on the page, which is gone by the time the reply is
  // handled. The loading overlay must come down as well, or it would go on holding taps.
  ASSERT_TRUE(StepUntil([&] { return RewardShown(); }));
  EXPECT_EQ(ToastText(), LanguagesTool::Ins().GetTextByKey("Redemption_Success"));
  EXPECT_FALSE(sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading));
}

}  // namespace

namespace {

// The code mixes rich-text tags, quotes, a backslash and a non-ASCII letter, so that JSON escaping
// and log escaping are both put to the test.
TEST_F(QXOperationalTest, ATypedCodeReachesTheServerAsTypedAndTheLogOnlyEscaped) {
  model().showType = OPType::Redeem;
  ASSERT_TRUE(OpenHub());
  const std::string code = "<color=#ff0000>\"a\\b\"</color> é";
  TypeCode(code);
  // Drops the lines of opening the hub, leaving those that belong to this redeem.
  logs.clear();
  Tap(Hub(), "btn");
  ASSERT_TRUE(StepUntil([&] { return Requests(kRedeem) == 1 && !ToastText().empty(); }));
  nlohmann::json sent = Control("GET", std::string("requests?path=") + kRedeem);
  // Parsing undoes the JSON escapes, so the comparison is with the text as typed.
  EXPECT_EQ(nlohmann::json::parse(sent[0]["body"].get<std::string>())["data"]["redeemCode"], code);
  for (const auto& line : logs)
    if (line.find("activity/redeem") != std::string::npos) {
      // An opening bracket is wrapped in noparse, turning "<color=" into
      // "<noparse><</noparse>color=", so a log display that reads rich text prints the tag instead
      // of obeying it.
      EXPECT_EQ(line.find("<color=#ff0000>"), std::string::npos) << line;
      EXPECT_NE(line.find("<noparse><</noparse>color=#ff0000>"), std::string::npos) << line;
    }
}

}  // namespace
