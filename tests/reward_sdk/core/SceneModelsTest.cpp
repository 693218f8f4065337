#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <set>

#include "reward_sdk/core/host/SDKCallBack.h"

#include "tests/frame/TempAssetsRoot.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"
#include "tests/TestPaths.h"

namespace {

using namespace Drelmo::Sorvik::QXSDK;

// Every test logs in with the core scenes on; the enter-SDK reply carries the rules a test serves.
class SceneModelsTest : public SdkViewFixture {
 protected:
  void SetUp() override {
    SdkViewFixture::SetUp();
    root = std::make_unique<TempAssetsRoot>("scenemodels");
    WriteStubViews(root->dir().string());
    LogInWithScenes();
  }
  void TearDown() override {
    SdkViewFixture::TearDown();
    root.reset();
  }
  void Serve(const std::string& rules) {
    ASSERT_FALSE(sent.empty());
    Answer(sent.size() - 1, 200, R"({"code":0,"data":{"gameSceneConfigList":[)" + rules + "]}}");
    engine.StepFrames(1);
  }
  static std::string Rule(const char* code, int firstTimes, int lockInterval) {
    return std::string(R"({"gameCode":")") + code + R"(","firstTimes":)" + std::to_string(firstTimes) +
           R"(,"lockTimes":0,"lockInterval":)" + std::to_string(lockInterval) + R"(,"levelMaxPerDay":-1})";
  }
  bool Shown(SceneType type) { return SDKUIManager::Instance().IsShow(type); }
  std::unique_ptr<TempAssetsRoot> root;
};

TEST_F(SceneModelsTest, FloatAndBubbleKeepTheirPlacementOnlyWhenNotRefusedAtOnce) {
  BubbleModel::Instance().Show({1, 2, 0}, Listener("b1"));
  Serve(Rule("Openbox__bubble", 1, 0) + "," + Rule("Openbox__float", 2, 0));
  EXPECT_TRUE(Shown(SceneType::BubbleBox));
  EXPECT_EQ(BubbleModel::Instance().showPos, engine::Vec3(1, 2, 0));
  BubbleModel::Instance().Show({9, 9, 0}, Listener("b2"));  // already shown: refused, position kept
  EXPECT_EQ(BubbleModel::Instance().showPos, engine::Vec3(1, 2, 0));
  EXPECT_EQ(journal.back(), "b2:fail()");

  FloatModel::Instance().Show({{0, 0, 0}, {5, 5, 0}}, Listener("f"));  // gate says no (first show is the 2nd)
  EXPECT_EQ(FloatModel::Instance().paths.size(), 2u);
  EXPECT_EQ(journal.back(), "f:fail()");
  FloatModel::Instance().Show(Listener("f2"));
  EXPECT_TRUE(Shown(SceneType::FloatBox));
  FloatModel::Instance().Remove();
  EXPECT_FALSE(Shown(SceneType::FloatBox));
}

TEST_F(SceneModelsTest, CappedPopupBoxToastsOnlyWhileLoading) {
  auto& popup = PopupBoxModel::Instance();
  popup.SceneConfig = std::make_shared<QXGameSceneConfig>();
  popup.SceneConfig->levelMaxPerDay = 1;
  popup.SetCurrentLevel(1);
  popup.isLoading = false;
  popup.ShowView();
  EXPECT_FALSE(QXToastView::Instance);
  popup.isLoading = true;
  popup.ShowView();
  EXPECT_TRUE(QXToastView::Instance);
  EXPECT_FALSE(Shown(SceneType::PopupBox));

  popup.SetCurrentLevel(0);
  popup.ShowWithoutLoading(Listener("p"));
  EXPECT_FALSE(popup.isLoading);
  EXPECT_EQ(popup.source, SceneType::PopupBox);
}

TEST_F(SceneModelsTest, OfflineBoxNeedsALongEnoughAbsence) {
  auto& offline = OfflineBoxModel::Instance();
  engine::KeyValueStore::DeleteKey("sdk_game_pause_time");
  offline.Show(Listener("first"));  // first launch: no pause time stored
  Serve(Rule("Openbox__offline", 0, 30));
  EXPECT_EQ(journal.back(), "first:fail()");
  EXPECT_FALSE(engine::KeyValueStore::GetString("sdk_game_pause_time").empty());
  EXPECT_TRUE(Logged("离线时间：0"));

  struct Case {
    const char* start;
    bool shown;
  } cases[] = {{"01/01/2026 10:00:10", false}, {"01/01/2026 09:59:00", false}, {"01/01/2026 10:00:40", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    engine::KeyValueStore::SetString("sdk_game_pause_time", "01/01/2026 10:00:00");
    engine::KeyValueStore::SetString("sdk_game_start_time", c.start);
    journal.clear();
    offline.AutoShow(Listener("o"));
    EXPECT_EQ(Shown(SceneType::OfflineBox), c.shown);
    EXPECT_EQ(journal.back(), c.shown ? "o:open" : "o:fail()");
  }
}

TEST_F(SceneModelsTest, SlotBuildsNineAwardsAndAlwaysWins) {
  std::set<int> drawn;
  for (int i = 0; i < 60; ++i) {
    SlotModel::Instance().Show(nullptr);
    if (i == 0) Serve(Rule("Slot", 3, 0));  // shows on the third attempt only
    drawn.insert(SlotModel::Instance().awardId);
    ASSERT_EQ(SlotModel::Instance().slotConfig.awards.size(), 9u);
    SDKUIManager::Instance().DestroyView(SceneType::Slot);
  }
  EXPECT_EQ(SlotModel::Instance().slotConfig.awards[0].id, "1");
  EXPECT_EQ(SlotModel::Instance().slotConfig.awards[8].id, "9");
  EXPECT_GE(*drawn.begin(), 1);
  EXPECT_LE(*drawn.rbegin(), 9);
  EXPECT_GT(drawn.size(), 3u);
  EXPECT_TRUE(SlotModel::Instance().IsAward());
}

TEST_F(SceneModelsTest, ScratchCardAsksWithItsGameCode) {
  ScratchCardModel::Instance().Show(Listener("s"));
  Serve(Rule("LuckyScratch", 1, 0));
  EXPECT_TRUE(Shown(SceneType::ScratchCard));
  EXPECT_EQ(ScratchCardModel::Instance().GetReqParam(), R"({"data": {"gameCode": "LuckyScratch"}})");
}

TEST_F(SceneModelsTest, TurntableAndSignInAreAlwaysRefused) {
  TurntableModel::Instance().Show(Listener("t"));
  SignInModel::Instance().AutoShow(Listener("s"));
  EXPECT_EQ(journal, (std::vector<std::string>{"t:fail()", "s:fail()"}));
  EXPECT_TRUE(sent.empty());
  int failed = 0;
  TurntableModel::Instance().ReqStar(nullptr, [&failed] { ++failed; });
  SignInModel::Instance().ReqStar(nullptr, [&failed] { ++failed; });
  EXPECT_EQ(failed, 2);

  auto& sign = SignInModel::Instance();
  EXPECT_FALSE(sign.IsUpLimit());  // no configuration known
  sign.config = YRSignConfig{3, 0, {}};
  EXPECT_FALSE(sign.IsUpLimit());
  sign.config->checkedToday = 1;
  EXPECT_TRUE(sign.IsUpLimit());
  sign.config = YRSignConfig{7, 0, {}};
  EXPECT_TRUE(sign.IsUpLimit());
  sign.sceneType = SceneType::SignIn;
  sign.ReportEvent_spinClick();
  EXPECT_EQ(tracked.back().second, (SDKViewServices::Props{{"page_name", "check-in"}, {"buttom_stutas", "3"},
                                                           {"check-day", "7"}}));
}

TEST_F(SceneModelsTest, SettlementShowAndDouble) {
  SettlementModel::Show(std::nullopt, SceneType::Slot, Listener("none"));
  EXPECT_TRUE(Logged("postData is null"));
  EXPECT_FALSE(Shown(SceneType::Settlement));

  YRDataCommon data;
  data.award.amount = 100;
  data.award.doubles = 1;
  data.userCoin = {"pellory_gold", "", "", 500, 0};
  SDKViewServices::currencyText = [](double v) { return std::to_string(static_cast<int>(v)); };
  SettlementModel::Show(data, SceneType::Slot, Listener("s"));
  EXPECT_TRUE(Shown(SceneType::Settlement));
  EXPECT_EQ(SettlementModel::gameCode, GameCode::Slot);
  EXPECT_EQ(tracked.back().first, "reward_receive");
  EXPECT_EQ(tracked.back().second.at("is_double"), "0");
  EXPECT_EQ(tracked.back().second.at("coin_count"), "500");

  std::vector<std::string> outcome;
  auto ok = [&outcome] { outcome.push_back("ok"); };
  auto fail = [&outcome](const std::string& m) { outcome.push_back("fail:" + m); };
  SettlementModel::ReqDouble(ok, fail);
  ASSERT_EQ(sent.back().request.url, FrameConst::ServerHost() + "/api/game/doubles");
  EXPECT_EQ(sent.back().request.body, R"({"data": {"gameCode": "Slot"}})");
  Answer(sent.size() - 1, 200, R"({"code":1,"msg":"202104"})");
  SettlementModel::ReqDouble(ok, fail);
  Answer(sent.size() - 1, 500, R"({"msg":"server down"})");
  SettlementModel::ReqDouble(ok, fail);
  Answer(sent.size() - 1, 0, "", "timeout");
  SettlementModel::ReqDouble(ok, fail);
  Answer(sent.size() - 1, 200,
         R"({"code":0,"data":{"award":{"amount":100},"userCoin":{"sysCode":"pellory_gold","coin":700}}})");
  engine.StepFrames(1);
  EXPECT_EQ(outcome, (std::vector<std::string>{"fail:202104", "fail:server down", "fail:", "ok"}));
  EXPECT_EQ(SettlementModel::data->award.amount, 200);
  EXPECT_EQ(SettlementModel::data->award.doubles, 0);
  EXPECT_TRUE(SettlementModel::isGetDoubleAward);
  EXPECT_EQ(tracked.back().second.at("is_double"), "1");
  EXPECT_EQ(journal.back(), "score:pellory_gold=700");

  SettlementModel::ReportEvent_rewardButtomClick(false);
  EXPECT_EQ(tracked.back().first, "reward_buttom_click");
  EXPECT_EQ(tracked.back().second.at("is_double"), "0");
  size_t before = tracked.size();
  SettlementModel::ReportEvent_rewardButtomClick(true);
  ASSERT_EQ(tracked.size(), before + 1);
  EXPECT_EQ(tracked.back(), (std::pair<std::string, SDKViewServices::Props>{"buttom_click_cancel", {{"page_name", "slot"}}}));

  SettlementModel::Reset();
  SettlementModel::ReqDouble(ok, fail);  // nothing to double: still answered
  EXPECT_EQ(outcome.back(), "fail:");
}

// A success code without its record grants nothing: the failure path runs and the shown award is kept.
TEST_F(SceneModelsTest, DoubleReplyWithoutDataFailsAndKeepsTheSettlement) {
  YRDataCommon data;
  data.award.amount = 100;
  data.award.doubles = 1;
  data.userCoin = {"pellory_gold", "", "", 500, 0};
  SettlementModel::Show(data, SceneType::Slot, Listener("s"));
  for (const char* reply : {R"({"code":0})", R"({"code":0,"data":null})", R"({"code":0,"data":"x"})"}) {
    SCOPED_TRACE(reply);
    std::vector<std::string> outcome;
    SettlementModel::ReqDouble([&outcome] { outcome.push_back("ok"); },
                               [&outcome](const std::string& m) { outcome.push_back("fail:" + m); });
    Answer(sent.size() - 1, 200, reply);
    engine.StepFrames(1);
    EXPECT_EQ(outcome, (std::vector<std::string>{"fail:"}));
    EXPECT_EQ(SettlementModel::data->award.amount, 100);
    EXPECT_EQ(SettlementModel::data->award.doubles, 1);
    EXPECT_EQ(SettlementModel::data->userCoin.coin, 500);
    EXPECT_FALSE(SettlementModel::isGetDoubleAward);
  }
}

// The offline time is the difference of the two stored texts, whatever the device's zone does in between.
TEST_F(SceneModelsTest, OfflineTimeIsTheDifferenceOfTheStoredTextsAcrossADaylightSavingNight) {
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // clocks go forward at 02:00 on 29 March 2026
  tzset();
  struct Case {
    const char* pause;
    const char* start;
    double seconds;
  } cases[] = {
      {"03/29/2026 01:00:00", "03/29/2026 04:00:00", 3 * 3600},   // spring night: the texts differ by three hours
      {"10/25/2026 01:00:00", "10/25/2026 04:00:00", 3 * 3600},   // autumn night
      {"12/31/2025 23:59:30", "01/01/2026 00:00:10", 40},         // across the year
      {"03/29/2026 02:30:00", "03/29/2026 02:30:30", 30},         // a time the local clock skips
      {"01/01/2026 10:00:00", "01/01/2026 09:00:00", -3600},      // focus lost after this start
      {"13/01/2026 10:00:00", "01/01/2026 09:00:00", 0},          // unreadable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pause);
    engine::KeyValueStore::SetString("sdk_game_pause_time", c.pause);
    engine::KeyValueStore::SetString("sdk_game_start_time", c.start);
    EXPECT_EQ(OfflineBoxModel::GetOfflineTime(), c.seconds);
  }
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// The game's tap counter against the stand-in server's seeded bubble-box rule: every counted tap past the fourth
// asks the model, and the box closes again when the game removes it.
TEST_F(SceneModelsTest, BubbleBoxOpensAfterTheTapCounterPassesFourWithTheStandinRules) {
  auto text = engine::Assets::ReadText("standin/seed.json");
  if (!text) {
    std::ifstream in(SourcePath("/assets/standin/seed.json"));
    text = std::string(std::istreambuf_iterator<char>(in), {});
  }
  auto seed = engine::json::Parse(*text);
  ASSERT_TRUE(seed);
  std::string rules = engine::json::Dump((*seed)["enterSdk"]["gameSceneConfigList"]);
  int counter = 0, openedAt = 0;
  auto bubbleCallBack = std::make_shared<SDKCallBack>([&counter](int event) {
    if (event == 0) counter = 0;  // destroyed
  });
  for (int tap = 1; tap <= 8 && !openedAt; ++tap) {
    if (++counter > 4) BubbleModel::Instance().Show({0, 0, 0}, bubbleCallBack);
    if (sent.size() == 1 && !EnterSDKConfigManager::Instance().cached()) {
      Answer(0, 200, R"({"code":0,"data":{"gameSceneConfigList":)" + rules + "}}");
      engine.StepFrames(1);
    }
    if (Shown(SceneType::BubbleBox)) openedAt = tap;
  }
  EXPECT_EQ(openedAt, 6);  // attempt 1 at tap 5 is refused, attempt 2 is the configured first show
  BubbleModel::Instance().Remove();
  EXPECT_FALSE(Shown(SceneType::BubbleBox));
  EXPECT_EQ(counter, 0);
}

}  // namespace
