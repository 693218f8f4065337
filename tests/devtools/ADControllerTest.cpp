/*
 * The tests press buttons of the panel built from the devtools/SdkTest template and check what
 * leaves the program: HTTP requests collected in sent, calls recorded by the Android layer, and
 * log lines. They supply the answers themselves, with Answer or layer->Reply, and step a frame so
 * that a request goes out or a reply takes effect. Login data, coin records and task models are
 * static, so they are reset or written afresh before a test relies on them.
 */
#include <gtest/gtest.h>

#include "devtools/ADController.h"
#include "devtools/DevTools.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/coins/ScoreSysModel.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"
#include "tests/devtools/DevtoolsFixture.h"

namespace {

namespace ext = Drelmo::Sorvik::QXSDKExtends;

class ADControllerTest : public DevtoolsFixture {
 protected:
  // The extension types are installed before the template is instantiated, because its icons are
  // built from them. The single frame lets the panel's start code run, so the tests begin with the
  // languages filled and the game level set.
  void SetUp() override {
    DevtoolsFixture::SetUp();
    InstallDevTools();
    ext::QXSDKExtends::Install();  // the icons' template types
    sdk::ScoreInfoSys::Reset();
    // This value comes back as pw=2580 in the country request's URL.
    engine::Settings::Set("devtools.assistPassword", engine::json::Json("2580"));
    engine::GameObject* root = engine::Template::Instantiate("devtools/SdkTest");
    ASSERT_NE(root, nullptr);
    engine.StepFrames(1);
    panel = ADController::Instance();
    ASSERT_NE(panel, nullptr);
  }
  void TearDown() override {
    sdk::ScoreInfoSys::Reset();
    DevtoolsFixture::TearDown();
  }
  // Buttons are found by object name, which in this template equals the handler's name for the
  // buttons pressed here.
  void Press(const std::string& handler) {
    engine.world().Find("SdkTest(Clone)/Scroll/Viewport/Content/feature/" + handler, true)
        ->GetComponent<engine::Button>()
        ->Press();
  }
  // A login record and header of user 77.
  void LogIn() {
    // The record is stored directly, without a request, so sent stays empty. It leaves the country
    // empty and the feature switches off; tests turn on what they need.
    sdk::LoginInfo info;
    info.accountDto.userId = 77;
    sdk::FrameConst::SetLoginInfo(info);
    sdk::FrameConst::SetAdHeader(R"({"prdId":"18","userId":"77"})");
  }
  // The lookup also returns inactive icons, which lets a test tell a hidden icon from a missing
  // one.
  engine::GameObject* Icon(const std::string& name) {
    return engine.world().Find("SdkTest(Clone)/Scroll/Viewport/Content/extendsEntrances/" + name, true);
  }
  ADController* panel = nullptr;
};

TEST_F(ADControllerTest, EveryTemplateButtonNamesAHandler) {
  auto buttons = engine.world().Find("SdkTest(Clone)", true)->GetComponentsInChildren<ADControllerButton>(true);
  // The lower bound keeps the loop below from passing on an empty list.
  EXPECT_GE(buttons.size(), 20u);
  for (auto* b : buttons) EXPECT_TRUE(ADController::HasHandler(b->handler)) << b->handler;
  // Call reports an unknown handler name by returning false.
  EXPECT_FALSE(panel->Call("Withdraw"));
}

TEST_F(ADControllerTest, StartFillsTheLanguagesAndSetsGameLevel100) {
  ASSERT_TRUE(panel->languagesDropdown);
  // A wrong size stops the test here, before index 15 is read.
  ASSERT_EQ(panel->languagesDropdown->options.size(), 16u);
  EXPECT_EQ(panel->languagesDropdown->options[0].text, "默认");
  EXPECT_EQ(panel->languagesDropdown->options[15].text, "英文");
  EXPECT_EQ(ext::QXCurrencyMallModel::GameLevel(), 100);
}

TEST_F(ADControllerTest, ACountryChangeWithoutALoginSendsNothing) {
  // The country is filled in so that the missing login is the only ground for refusal.
  panel->countryCode = "ID";
  Press("ChangeCountryCode");
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Logged("<color=#FF0000>修改国家失败</color> userId 为空"));
}

TEST_F(ADControllerTest, ACountryChangeSendsTheEncodedQueryAndLogsInAgain) {
  LogIn();
  // Logged in but with no country yet, this press is refused too; the single request counted
  // further down belongs to the second press.
  Press("ChangeCountryCode");
  EXPECT_TRUE(Logged("<color=#FF0000>修改国家失败</color> 国家为空"));
  // The ampersand has to travel as %26; sent raw, it would end the country parameter after "I".
  panel->countryCode = "I&D";
  Press("ChangeCountryCode");
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].request.url.find("/api/assist/update_country?pw=2580&userId=77&country=I%26D"), std::string::npos)
      << sent[0].request.url;
  Answer(0, 200, R"({"code":0,"msg":""})");
  engine.StepFrames(1);
  // The login record takes the new country after the server's code 0, and the sdkInit call is the
  // new login.
  EXPECT_EQ(sdk::FrameConst::loginInfo->accountDto.countryCode, "I&D");
  EXPECT_TRUE(Logged("<color=#FF0000>修改国家成功</color> =I&D"));
  EXPECT_EQ(layer->CallsOf("sdkInit").size(), 1u);
}

TEST_F(ADControllerTest, ACountryChangeRefusedByTheServerLogsAndLogsInNoMore) {
  LogIn();
  panel->countryCode = "ID";
  // The count covers calls of every kind, so it also shows that the refusal caused no other call
  // to the layer.
  size_t loginsBefore = layer->calls().size();
  Press("ChangeCountryCode");
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 1u);
  // The HTTP status is 200; the refusal lies in the envelope's code 1, and its msg ends up in the
  // log.
  Answer(0, 200, R"({"code":1,"msg":"wrong password"})");
  engine.StepFrames(1);
  EXPECT_TRUE(Logged("<color=#FF0000>修改国家失败</color> 返回结果=wrong password"));
  EXPECT_EQ(layer->calls().size(), loginsBefore);
}

// The coin buttons take the currencies of the packed SDK configuration (pellory_gold, pellory_gem), in its order.
TEST_F(ADControllerTest, TheCoinButtonsAskTheCurrenciesOfTheSdkConfiguration) {
  Press("GetUserCoinInfo");
  auto calls = layer->CallsOf("getUserCoinInfo");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(engine::android::ArgText(calls[0].args, 0), "pellory_gold");
  EXPECT_EQ(engine::android::ArgText(calls[1].args, 0), "pellory_gem");
  // Replies are matched by call id, so each currency's answer reaches its own text: 1500 in
  // coinTxt, 8 in cashTxt.
  layer->Reply(layer->IdOf("getUserCoinInfo", 0), R"(1|{"coin":1500,"sysCode":"pellory_gold"})");
  layer->Reply(layer->IdOf("getUserCoinInfo", 1), R"(1|{"coin":8,"sysCode":"pellory_gem"})");
  engine.StepFrames(1);
  EXPECT_EQ(panel->coinTxt->text(), sdk::DoubleExtensions::ToCurrencyString(1500, true));
  EXPECT_EQ(panel->cashTxt->text(), sdk::DoubleExtensions::ToCurrencyString(8, true));
  // A later score update is shown in cashTxt even for the first currency, so 2500 replaces the 8
  // there.
  sdk::ScoreInfoSys::UpdateScore("pellory_gold", 2500);
  EXPECT_EQ(panel->cashTxt->text(), sdk::DoubleExtensions::ToCurrencyString(2500, true));
  // S9 is not a configured currency, so the text keeps its 2500.
  sdk::ScoreInfoSys::UpdateScore("S9", 1);
  EXPECT_EQ(panel->cashTxt->text(), sdk::DoubleExtensions::ToCurrencyString(2500, true));

  // The first currency serves the single-currency buttons; the cache fills from the whole list.
  Press("AddUserScore");
  auto adds = layer->CallsOf("addUserScore");
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(engine::android::ArgText(adds[0].args, 0), "pellory_gold");
  sdk::ScoreInfoSys::UpdateUserAllScoreInfo();
  // The layer's list is cumulative: two calls from the button and two from this update. Index 3 is
  // therefore the second currency of the second round.
  ASSERT_EQ(layer->CallsOf("getUserCoinInfo").size(), 4u);
  layer->Reply(layer->IdOf("getUserCoinInfo", 3), R"(1|{"coin":9,"sysCode":"pellory_gem"})");
  engine.StepFrames(1);
  ASSERT_NE(sdk::ScoreInfoSys::GetUserScoreInfoBySysCode("pellory_gem"), nullptr);
  EXPECT_EQ(sdk::ScoreInfoSys::GetUserScoreInfoBySysCode("pellory_gem")->coin, 9);
}

TEST_F(ADControllerTest, SubUserScoreSendsTheDeductionCodeThroughTheAddOperation) {
  Press("SubUserScore");
  auto adds = layer->CallsOf("addUserScore");
  ASSERT_EQ(adds.size(), 1u);
  // Argument 0 is the currency and argument 1 the code, which alone marks this call as a
  // deduction.
  EXPECT_EQ(engine::android::ArgText(adds[0].args, 1), "10074");
  EXPECT_TRUE(layer->CallsOf("subUserScore").empty());
}

TEST_F(ADControllerTest, AddCurrencyCoinAddsTheRateLocallyOrTakesTheCustomCoin) {
  LogIn();
  ext::QXCurrencyMallModel::SetGameCoin(100);
  ext::QXCurrencyMallModel::SetGameCoinRate(25);
  Press("AddCurrencyCoin");
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].request.url.find("/api/game/enter_sdk"), std::string::npos);
  // With needCustomCoin 0 the rate is added on the device: 100 + 25 = 125, with no further
  // request.
  Answer(0, 200, R"({"code":0,"data":{"needCustomCoin":0}})");
  engine.StepFrames(1);
  EXPECT_EQ(ext::QXCurrencyMallModel::GameCoin(), 125);
  // The configuration just received is dropped, so the next press asks again and can be given the
  // other answer.
  sdk::EnterSDKConfigManager::ResetForTest();
  Press("AddCurrencyCoin");
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 2u);
  Answer(1, 200, R"({"code":0,"data":{"needCustomCoin":1}})");
  engine.StepFrames(1);
  // With needCustomCoin 1 the same button sends a third request, which takes the coins from the
  // server.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_NE(sent[2].request.url.find("/api/custom_coin/take"), std::string::npos);
}

TEST_F(ADControllerTest, AddLevelCountsAChristmasLevelAndTheGameLevel) {
  LogIn();
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.christmas = 1;
  ext::QXChristmasTaskModel::ResetInstance();
  ext::QXChristmasTaskModel& model = ext::QXChristmasTaskModel::Instance();
  // Two levels make one shake: the second press brings the count to 2, grants the shake and puts
  // currentLevel back to 0.
  model.SetLevel(2);
  // The game level outlives a single test, so the check is relative to the value found here.
  const int level = sdk::PlayerInfo::GameLevel();
  Press("AddLevel");
  Press("AddLevel");
  EXPECT_EQ(model.CanShakeTimes(), 1);
  EXPECT_EQ(model.currentLevel(), 0);
  EXPECT_EQ(sdk::PlayerInfo::GameLevel(), level + 2);
  ext::QXChristmasTaskModel::ResetInstance();
}

TEST_F(ADControllerTest, TheExtensionPageButtonsAskTheirModelsAndLogARefusal) {
  using Switch = std::int32_t sdk::GameScenesMap::*;
  struct Case {
    const char* handler;
    // A pointer to member, so that the loop can turn on just this switch in the current login
    // record.
    Switch on;
    const char* request;
    const char* refusal;  // logged with the switch off; none for the lucky draw, opened without a listener
  };
  const Case cases[] = {
      {"OpenNoviceTask", &sdk::GameScenesMap::new_user_envelope, "/api/new_user_envelope", "NoviceTask打开失败，因为"},
      {"WithdrawPageBtn", &sdk::GameScenesMap::lucky_draw, "/api/game/config", nullptr},
      {"OpenNewcomerGuide", &sdk::GameScenesMap::newcomer_task, "/api/newcomer_task", "NewcomerWelfare打开失败，因为"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    ext::NoviceTaskModel::ResetInstance();
    ext::QXLuckyDrawPhoneModel::ResetInstance();
    ext::QXNewcomerWelfareModel::ResetInstance();
    ext::QXNewcomerWelfareTaskModel::ResetInstance();
    // A new login record for each case clears the switch the case before it turned on.
    LogIn();
    // Requests pile up in sent over the cases, so each case counts from here: none with the switch
    // off, exactly one with it on.
    const size_t before = sent.size();
    Press(c.handler);
    engine.StepFrames(1);
    EXPECT_EQ(sent.size(), before);
    if (c.refusal) {
      EXPECT_TRUE(Logged(c.refusal));
    }
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.*c.on = 1;
    Press(c.handler);
    engine.StepFrames(1);
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_NE(sent.back().request.url.find(c.request), std::string::npos) << sent.back().request.url;
  }
}

TEST_F(ADControllerTest, InitExtendsShowsTheIconsWhoseSwitchesAreOnAfterTheLogin) {
  LogIn();  // every switch off
  Press("InitExtends");
  engine.StepFrames(1);
  for (const char* icon : {"LuckyDrawEntrance", "PointsMallEntrance", "ChristmasTaskEntrance", "creditCardEntrance"}) {
    ASSERT_NE(Icon(icon), nullptr) << icon;
    EXPECT_FALSE(Icon(icon)->activeSelf()) << icon;
  }
  // This refers to the live login record, so later changes are seen by the next InitExtends
  // without another login.
  sdk::GameScenesMap& switches = sdk::FrameConst::loginInfo->configDto.gameScenesMap;
  switches.lucky_draw = 1;
  switches.Balance = 1;
  // The credit card icon is checked with Balance on and the currency set to usd.
  sdk::FrameConst::loginInfo->accountDto.currency = "usd";
  Press("InitExtends");
  engine.StepFrames(1);
  EXPECT_TRUE(Icon("LuckyDrawEntrance")->activeSelf());
  EXPECT_TRUE(Icon("creditCardEntrance")->activeSelf());
  EXPECT_FALSE(Icon("PointsMallEntrance")->activeSelf());
  EXPECT_FALSE(Icon("ChristmasTaskEntrance")->activeSelf());
  // InitExtends also hides: an icon shown earlier goes away once its switch is off.
  switches.lucky_draw = 0;
  switches.christmas = 1;
  Press("InitExtends");
  engine.StepFrames(1);
  EXPECT_FALSE(Icon("LuckyDrawEntrance")->activeSelf());
  EXPECT_TRUE(Icon("ChristmasTaskEntrance")->activeSelf());
}

TEST_F(ADControllerTest, TheAchievementBoxNumbers) {
  // The arguments are the current level and the number of boxes. The next box wraps round: 4 % 3 +
  // 1 = 2. With no boxes there is nothing to wrap by, and the result is 4 + 1 = 5.
  EXPECT_EQ(ADController::NextAchievementBox(4, 3), 2);
  EXPECT_EQ(ADController::NextAchievementBox(4, 0), 5);
  // The claimed box wraps from 1 to the count, never to 0: level 4 of three boxes gives 1, while
  // level 3 gives 3. Zero appears when there are no boxes.
  EXPECT_EQ(ADController::ClaimedAchievementBox(4, 3), 1);
  EXPECT_EQ(ADController::ClaimedAchievementBox(3, 3), 3);
  EXPECT_EQ(ADController::ClaimedAchievementBox(3, 0), 0);
}

TEST_F(ADControllerTest, OpenAchievementLogsTheNextBoxAndShowsTheBox) {
  LogIn();
  Press("OpenAchievement");
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].request.url.find("/api/game/achievement/start"), std::string::npos);
  // Level 4 with three scores is the pair (4, 3) from the test above, hence box 2 in the log.
  Answer(0, 200, R"({"code":0,"data":{"ads":{"currentLevel":4},"config":{"scores":[10,20,30]}}})");
  // After 0.2 seconds the view must be active and stand at full scale.
  engine.Advance(0.2);
  EXPECT_TRUE(Logged("<color=#00FF00>成就配置</color> 下一个宝箱是第2个宝箱"));
  ASSERT_TRUE(panel->AchievementView);
  EXPECT_TRUE(panel->AchievementView->activeSelf());
  EXPECT_NEAR(panel->AchievementView->transform().localScale().x, 1, 1e-3);
}

TEST_F(ADControllerTest, PlayerTypedTextCannotOpenARichTextTagInTheLog) {
  engine::InputField* prdid = panel->prdidInput.get();
  ASSERT_NE(prdid, nullptr);
  // Ending the edit is invoked directly. The typed angle brackets are logged as their full-width
  // forms, while the log line's own colour tag stays intact.
  prdid->onEndEdit.Invoke("<color=#FF0000>x");
  EXPECT_TRUE(Logged("<color=#00FF00>修改prdid</color>为：＜color=#FF0000＞x"));
}

}  // namespace
