#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusEntrance.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusModel.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusRules.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusView.h"
#include "reward_sdk/extensions/tasks/QXGuideView_DailyBonus.h"
#include "tests/reward_sdk/core/LocalZone.h"
#include "tests/reward_sdk/extensions/MallPagesFixture.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using Drelmo::Sorvik::QXSDK::SdkDateTime;
using Drelmo::Sorvik::QXSDK::TimeMgr;

// The rank reads truncated to one decimal; names keep two characters at each end, short ones as they are.
TEST(QXDailyBonusRules, RankAndNames) {
  struct Rank {
    double myRank;
    const char* text;
  } ranks[] = {{0.5, "50"}, {0.33333, "33.3"}, {0.9876, "98.7"}, {0, "0"}, {1, "100"}};
  const engine::Culture en("en"), ru("ru");
  for (const Rank& r : ranks) EXPECT_EQ(QXDailyBonusRules::RankPercent(r.myRank, en), r.text) << r.myRank;
  EXPECT_EQ(QXDailyBonusRules::RankPercent(0.33333, ru), "33,3") << "the separator of the page's amounts";
  // Characters, not bytes: Thai vowels and tone marks stay on their consonant, a decomposed Vietnamese letter and
  // an emoji with its skin tone are one character each.
  struct Name {
    const char* name;
    const char* masked;
  } names[] = {{"alexander", "al**er"},
               {"ab", "ab**ab"},
               {"a", "a**"},
               {"", "**"},
               {"สมศักดิ์", "สม**กดิ์"},
               {"Nguye\u0302\u0303n", "Ng**e\u0302\u0303n"},
               {"Александр", "Ал**др"},
               {"王小明", "王小**小明"},
               {"\U0001F44D\U0001F3FDab", "\U0001F44D\U0001F3FDa**ab"},
               {"Я", "Я**"}};
  for (const Name& n : names) EXPECT_EQ(QXDailyBonusRules::MaskName(n.name), n.masked) << n.name;
  auto top = QXDailyBonusRules::TopThree({{2.5, "bob", 2}, {7, "alexander", 1}}, "$");
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0], "IDal**er:$7");
  EXPECT_EQ(top[1], "IDbo**ob:$2.5");
  EXPECT_EQ(top[2], "") << "two rows leave the third empty";
}

// What can be claimed decides the icon: badge while something is left, else the count.
TEST(QXDailyBonusRules, ClaimState) {
  struct Case {
    int isTakeEnvelope, isTakeBonus;
    double amount, minimum;
    bool canWithdraw, nothingLeft;
  } cases[] = {{0, 0, 0.3, 0.1, true, false}, {1, 0, 0.3, 0.1, true, false}, {1, 1, 0.3, 0.1, false, true},
               {1, 0, 0, 0.1, false, true},   {1, 0, 0.05, 0.1, false, false}, {0, 1, 0.3, 0.1, false, false}};
  for (const Case& c : cases) {
    QXDailyBonusConfigModel config;
    config.isTakeEnvelope = c.isTakeEnvelope, config.isTakeBonus = c.isTakeBonus;
    config.dailyBonusAmount = c.amount, config.minWithdrawAmount = c.minimum;
    EXPECT_EQ(QXDailyBonusRules::CanWithdraw(config), c.canWithdraw) << c.isTakeEnvelope << c.isTakeBonus << c.amount;
    EXPECT_EQ(QXDailyBonusRules::NothingToClaim(config), c.nothingLeft) << c.isTakeEnvelope << c.isTakeBonus << c.amount;
  }
}

// Midnight of the server (UTC) and of a local zone; day keys tell a year apart; the clock text.
TEST(QXDailyBonusRules, MidnightsAndDays) {
  const std::int64_t t = 1767225600 + 23 * 3600;  // 2026-01-01 23:00 UTC
  EXPECT_EQ(QXDailyBonusRules::SecondsToMidnight(t, 0), 3600);
  EXPECT_EQ(QXDailyBonusRules::SecondsToMidnight(t, 7 * 3600), 18 * 3600) << "06:00 the next day at UTC+7";
  EXPECT_EQ(QXDailyBonusRules::SecondsToMidnight(t, -5 * 3600), 6 * 3600);
  EXPECT_EQ(QXDailyBonusRules::DayKey(t, 0), 2026001);
  EXPECT_EQ(QXDailyBonusRules::DayKey(t, 7 * 3600), 2026002);
  EXPECT_NE(QXDailyBonusRules::DayKey(t + 365 * 86400, 0), QXDailyBonusRules::DayKey(t, 0))
      << "the same day of the year a year later is another day";
  EXPECT_EQ(QXDailyBonusRules::Clock(3600 + 2 * 60 + 3.9), "01:02:03");
  EXPECT_EQ(QXDailyBonusRules::Clock(-1), "00:00:00");
}

namespace {

class DailyBonus : public MallPagesFixture {
 protected:
  void SetUp() override {
    MallPagesFixture::SetUp();
    QXDailyBonusModel::ResetInstance();
  }
  void TearDown() override {
    QXDailyBonusModel::infoSyncListener.RemoveAllListeners();
    QXDailyBonusModel::ResetInstance();
    MallPagesFixture::TearDown();
  }
};

}  // namespace

// Every band holding the eCPM with canTake 0 reports once and hides the envelope; envelopeRewardType 1 hides
// it too; no ad yet (eCPM 0) hides nothing.
TEST_F(DailyBonus, EnvelopeGate) {
  QXDailyBonusConfigModel config;
  config.ecpmItems = std::vector<QXNewUserEcpmItem>{{0, -1, 1, 1}, {0.01, 0.1, 0, 2}, {0.02, -1, 0, 3}};
  QXDailyBonusModel::ApplyEnvelopeGate(config, 0.05f);
  EXPECT_EQ(config.isTakeEnvelope, 1);
  EXPECT_EQ(Reports("novice_task_page_hide"), (std::vector<std::string>{R"({"ecpm":"0.05"})", R"({"ecpm":"0.05"})"}));
  QXDailyBonusConfigModel none = config;
  none.isTakeEnvelope = 0;
  QXDailyBonusModel::ApplyEnvelopeGate(none, 0);
  EXPECT_EQ(none.isTakeEnvelope, 0);
  none.envelopeRewardType = 1;
  QXDailyBonusModel::ApplyEnvelopeGate(none, 0);
  EXPECT_EQ(none.isTakeEnvelope, 1);
}

// A configuration from the stand-in reaches the caller and then the listeners; a fault fails with its message.
TEST_F(DailyBonus, ConfigReachesCallerThenListeners) {
  std::vector<std::string> order;
  QXDailyBonusModel::infoSyncListener.AddListener([&](const QXDailyBonusConfigModel& c) {
    order.push_back("sync " + std::to_string(c.curTime > 0));
  });
  bool done = false;
  QXDailyBonusModel::Instance().ReqConfig(
      [&](const QXDailyBonusConfigModel& c) {
        order.push_back("success " + std::to_string(c.dailyBonusAmount > 0));
        done = true;
      },
      nullptr);
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_EQ(order, (std::vector<std::string>{"success 1", "sync 1"}));
  Control("POST", "faults", {{"path", "/overseas_game_service/api/daily_bonus"}, {"code", 3}, {"msg", "closed"}});
  std::string failed;
  QXDailyBonusModel::Instance().ReqConfig(nullptr, [&](const std::string& msg) { failed = msg; });
  ASSERT_TRUE(StepUntil([&] { return !failed.empty(); }));
  EXPECT_EQ(failed, "closed");
  EXPECT_TRUE(Logged("<color=#FF0000>每日分红配置失败</color> 返回结果=closed"));
  EXPECT_EQ(order.size(), 2u) << "a failure tells no listener";
}

namespace {

QXDailyBonusConfigModel Config(int isTakeEnvelope, int isTakeBonus, double amount, double minimum = 0.1) {
  QXDailyBonusConfigModel c;
  c.isTakeEnvelope = isTakeEnvelope, c.isTakeBonus = isTakeBonus, c.dailyBonusAmount = amount;
  c.minWithdrawAmount = minimum, c.dailyBonusTotalAmount = 2.5, c.newUserEnvelopeAmount = 0.5, c.myRank = 0.5;
  return c;
}

// The packed page, guide and home icon against the stand-in.
class DailyBonusPages : public PackedPageFixture {
 protected:
  static constexpr const char* kRecords = "/overseas_pay_service/api/pointsWithdraw/withdrawRecord";
  void ResetModels() override {
    QXDailyBonusModel::ResetInstance();
    QXDailyBonusModel::infoSyncListener.RemoveAllListeners();
    TimeMgr::Instance().Reset();
  }
  void TearDown() override {
    DropIcon();
    TimeMgr::SetRealtimeSource(nullptr);
    PackedPageFixture::TearDown();
  }
  // The HUD's daily-bonus icon under a canvas of its own.
  QXDailyBonusEntrance* MakeIcon() {
    canvas = InstantiateHudObject("DailyBonus");
    engine::GameObject* icon = canvas ? canvas->FindDeep("DailyBonus") : nullptr;
    return icon ? icon->GetComponent<QXDailyBonusEntrance>() : nullptr;
  }
  void DropIcon() {
    if (canvas) canvas->Destroy();
    canvas = nullptr;
    engine.StepFrames(1);
  }
  // A restart on the same store: a new icon, a clock that has not synced yet, the model forgotten.
  QXDailyBonusEntrance* Restart() {
    DropIcon();
    ClosePage();
    ResetModels();
    QXDailyBonusEntrance* e = MakeIcon();
    if (e && !StepUntil([&] { return e->_info.has_value(); })) return nullptr;
    engine.StepFrames(3);
    return e;
  }
  engine::GameObject* Page() { return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::DailyBonus)); }
  QXDailyBonusView* View() { return Page() ? Page()->GetComponent<QXDailyBonusView>() : nullptr; }
  void ClosePage() {
    if (QXDailyBonusView* v = View()) v->CloseView(false);
    engine.StepFrames(2);
  }
  engine::GameObject* Guide() { return sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_DailyBonus); }
  std::string TextOf(engine::Text* t) { return t ? t->text() : "<none>"; }
  static bool Active(engine::GameObject* o) { return o && o->activeInHierarchy(); }
  static bool Active(engine::Button* b) { return b && b->gameObject()->activeInHierarchy(); }
  // The properties of each logged report of that event.
  std::vector<std::string> Reports(const std::string& name) const {
    const std::string head = "<color=#737373>上报事件：" + name;
    std::vector<std::string> out;
    for (const auto& l : logs)
      if (auto at = l.find(head); at != std::string::npos) out.push_back(l.substr(at + head.size()));
    return out;
  }
  engine::GameObject* canvas = nullptr;
};

}  // namespace

// The badge while the envelope or today's bonus is left, else the count to the next midnight: the server's
// (UTC) one, or the device's when isLocalZone is 1.
TEST_F(DailyBonusPages, IconBadgeOrCountToTheRightMidnight) {
  LocalZone zone("XYZ-3");  // UTC+3
  const std::int64_t utcDay = 20000 * 86400LL;
  TimeMgr::Instance().SyncTime(utcDay + 20 * 3600);  // 20:00 UTC, 23:00 local
  QXDailyBonusEntrance* e = MakeIcon();
  ASSERT_NE(e, nullptr);
  engine::GameObject* box = e->timeTex->gameObject()->parent();
  struct Row {
    QXDailyBonusConfigModel config;
    int isLocalZone;
    bool counting;
    double left;
  } rows[] = {
      {Config(0, 0, 0.3), 0, false, 0},   // envelope and bonus left
      {Config(0, 1, 0.3), 0, false, 0},   // the envelope left
      {Config(1, 0, 0.3), 0, false, 0},   // today's bonus left
      {Config(1, 0, 0.05), 0, false, 0},  // below the minimum: still something to reach today
      {Config(1, 1, 0.3), 0, true, 4 * 3600},
      {Config(1, 0, 0), 0, true, 4 * 3600},
      {Config(1, 1, 0.3), 1, true, 3600},
  };
  for (Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.config.isTakeEnvelope) + "/" + std::to_string(r.config.isTakeBonus) + "/" +
                 std::to_string(r.config.dailyBonusAmount) + " zone " + std::to_string(r.isLocalZone));
    r.config.isLocalZone = r.isLocalZone;
    QXDailyBonusModel::infoSyncListener.Invoke(r.config);
    EXPECT_EQ(box->activeSelf(), r.counting);
    EXPECT_EQ(e->tips->activeSelf(), !r.counting);
    EXPECT_NEAR(e->_updateTime, r.left, 1);
    if (r.counting) {
      EXPECT_EQ(e->timeTex->text(), QXDailyBonusRules::Clock(e->_updateTime));
    }
  }
}

// The count is a deadline on the server clock: an app pause (no frames) or a lost focus changes nothing in what
// it shows; at its end it restarts for the next day without a request, and the day's opening fetches the new
// day's configuration.
TEST_F(DailyBonusPages, CountKeepsToTheClockAcrossAPauseAndFetchesTheNewDay) {
  double realtime = 1000;
  TimeMgr::SetRealtimeSource([&realtime] { return realtime; });
  QXDailyBonusEntrance* e = MakeIcon();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(StepUntil([&] { return e->_info.has_value(); }));
  const std::int64_t utcDay = 20000 * 86400LL;
  TimeMgr::Instance().SyncTime(utcDay + 23 * 3600);  // 23:00 UTC
  e->UpdateInfo(Config(1, 1, 0.3));
  EXPECT_EQ(e->timeTex->text(), "01:00:00");
  realtime += 0.8;
  e->Tick(QXDailyBonusEntrance::targetTime);
  EXPECT_EQ(e->timeTex->text(), "00:59:59");
  realtime += 1800;  // away: no frames
  e->Tick(QXDailyBonusEntrance::targetTime);
  EXPECT_EQ(e->timeTex->text(), "00:29:59");
  engine.SetFocus(false);
  engine.SetFocus(true);  // regained: the badge or count is judged again, on the same deadline
  EXPECT_EQ(e->timeTex->text(), "00:29:59");

  const size_t asked = Requests("/overseas_game_service/api/daily_bonus");
  realtime += 1800;
  e->Tick(QXDailyBonusEntrance::targetTime);
  EXPECT_NEAR(e->_updateTime, 86400, 1);
  EXPECT_EQ(Reports("Dailybonus_auto_pageshow").size(), 1u);
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXDailyBonusEntrance::kLastShowKey), QXDailyBonusRules::DayKey(utcDay + 86400, 0));
  ASSERT_TRUE(StepUntil([&] { return Page() != nullptr; }));
  EXPECT_EQ(Requests("/overseas_game_service/api/daily_bonus"), asked + 1) << "the page opens on the new day's config";
}

// Restarts on the same store with the stand-in's clock moved: no opening on the first recorded day, one on the
// next day, none again that day, and one on the same day of the year a year later.
TEST_F(DailyBonusPages, OpensByItselfOncePerDateNeverOnTheFirstDay) {
  auto advance = [this](std::int64_t seconds) { Control("POST", "clock", {{"advance_seconds", seconds}}); };
  Control("POST", "clock", {{"seconds_before_midnight", 12 * 3600}});
  QXDailyBonusEntrance* e = Restart();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->tips->activeSelf()) << "the envelope is offered";
  EXPECT_EQ(Page(), nullptr);
  EXPECT_TRUE(Reports("Dailybonus_auto_pageshow").empty());

  advance(86400);
  ASSERT_NE(e = Restart(), nullptr);
  EXPECT_NE(Page(), nullptr);
  EXPECT_EQ(Reports("Dailybonus_auto_pageshow").size(), 1u);
  const std::int64_t now = Control("GET", "state")["now"];
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXDailyBonusEntrance::kLastShowKey), QXDailyBonusRules::DayKey(now, 0));

  advance(3600);
  ASSERT_NE(e = Restart(), nullptr);
  EXPECT_EQ(Page(), nullptr);
  EXPECT_EQ(Reports("Dailybonus_auto_pageshow").size(), 1u);

  // The same day of the year, a year later.
  const int day = SdkDateTime::FromUnixSeconds(static_cast<double>(now)).DayOfYear();
  const std::int64_t year =
      SdkDateTime::FromUnixSeconds(static_cast<double>(now + 365 * 86400)).DayOfYear() == day ? 365 : 366;
  advance(year * 86400);
  ASSERT_NE(e = Restart(), nullptr);
  EXPECT_NE(Page(), nullptr);
  EXPECT_EQ(Reports("Dailybonus_auto_pageshow").size(), 2u);
}

// The switch off hides the icon and asks nothing.
TEST_F(DailyBonusPages, IconFollowsTheSwitch) {
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.daily_bonus = 0;
  const size_t asked = Requests("/overseas_game_service/api/daily_bonus");
  QXDailyBonusEntrance* e = MakeIcon();
  ASSERT_NE(e, nullptr);
  engine.StepFrames(5);
  EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_EQ(Requests("/overseas_game_service/api/daily_bonus"), asked);
  EXPECT_TRUE(Reports("Dailybonus_icon_show").empty());
}

// A failed configuration keeps the icon up with neither timer nor badge, and the page closed.
TEST_F(DailyBonusPages, IconFaultKeepsThePageClosedAndTheTimerHidden) {
  Control("POST", "faults", {{"path", "/overseas_game_service/api/daily_bonus"}, {"code", 5}, {"msg", "busy"}});
  QXDailyBonusEntrance* e = MakeIcon();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(StepUntil([&] { return Logged("每日分红配置失败"); }));
  engine.StepFrames(3);
  EXPECT_TRUE(e->gameObject()->activeSelf());
  EXPECT_FALSE(e->timeTex->gameObject()->parent()->activeSelf());
  EXPECT_FALSE(e->tips->activeSelf());
  EXPECT_EQ(Page(), nullptr);
}

// Texts of the page: total, rank percent, the masked top three by rank and today's line.
TEST_F(DailyBonusPages, PageTexts) {
  const std::string s = sdk::FrameConst::loginInfo->accountDto.symbol;
  struct Row {
    double myRank;
    const char* percent;
  } rows[] = {{0.5, "50"}, {0.33333, "33.3"}, {0.9876, "98.7"}};
  for (const Row& r : rows) {
    QXDailyBonusConfigModel c = Config(1, 0, 0.3);
    c.myRank = r.myRank;
    c.rankList = {{3.5, "bob", 2}, {7, "alexander", 1}};
    QXDailyBonusModel::Instance().Show(c, nullptr);
    ASSERT_NE(View(), nullptr);
    QXDailyBonusView& v = *View();
    EXPECT_EQ(TextOf(v.rankText.get()), "You beat <color=\"#F10D1D\">" + std::string(r.percent) + "%</color> of players");
    EXPECT_EQ(TextOf(v.totalBonus.get()), s + "2.5");
    EXPECT_EQ(TextOf(v.otherRankText[0].get()), "IDal**er:" + s + "7");
    EXPECT_EQ(TextOf(v.otherRankText[1].get()), "IDbo**ob:" + s + "3.5");
    EXPECT_EQ(TextOf(v.otherRankText[2].get()), "");
    EXPECT_EQ(TextOf(v.todayBonusText.get()), "To cash out today: <color=\"#3BB64C\">" + s + "0.3</color>");
    ClosePage();
  }
}

// The envelope block first while it is offered and switched on, with the hand on its button; otherwise the
// bonus blocks by whether today's bonus can be cashed out, and the one-time guide until it is finished.
TEST_F(DailyBonusPages, BlocksByEnvelopeAndBonus) {
  auto& map = sdk::FrameConst::loginInfo->configDto.gameScenesMap;
  struct Row {
    int envelopeSwitch;
    QXDailyBonusConfigModel config;
    bool novice, reward, summary;
  } rows[] = {
      {1, Config(0, 0, 0.3), true, false, false},
      {0, Config(0, 0, 0.3), false, true, false},  // the envelope's switch off
      {1, Config(1, 0, 0.3), false, true, false},
      {1, Config(1, 0, 0.05), false, false, true},
      {1, Config(1, 1, 0.3), false, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.envelopeSwitch) + " " + std::to_string(r.config.isTakeEnvelope) + "/" +
                 std::to_string(r.config.isTakeBonus) + "/" + std::to_string(r.config.dailyBonusAmount));
    map.new_user_envelope = r.envelopeSwitch;
    QXDailyBonusModel::Instance().Show(r.config, nullptr);
    ASSERT_NE(View(), nullptr);
    engine.StepFrames(2);
    QXDailyBonusView& v = *View();
    EXPECT_EQ(Active(v.noviceObj.get()), r.novice);
    EXPECT_EQ(Active(v.bonusRewardObj.get()), r.reward);
    EXPECT_EQ(Active(v.bonusObj.get()), r.summary);
    EXPECT_FALSE(Active(v.withdrawBtn.get()));
    EXPECT_EQ(Guide() != nullptr, !r.novice);
    EXPECT_EQ(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_ButtonClick) != nullptr,
              r.novice || r.reward);
    ClosePage();
    EXPECT_EQ(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_ButtonClick), nullptr)
        << "the page's hand goes with it";
    if (QXGuideView_DailyBonus* g = Guide() ? Guide()->GetComponent<QXGuideView_DailyBonus>() : nullptr) g->CloseView();
    engine.StepFrames(1);
  }
  // Finished once, the guide stays away.
  QXDailyBonusModel::Instance().Show(Config(1, 0, 0.3), nullptr);
  ASSERT_NE(Guide(), nullptr);
  Guide()->GetComponent<QXGuideView_DailyBonus>()->OnNextGuideClick();
  engine.StepFrames(1);
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXGuideView_DailyBonus::kShownKey), 1);
  ClosePage();
  QXDailyBonusModel::Instance().Show(Config(1, 0, 0.3), nullptr);
  engine.StepFrames(1);
  EXPECT_EQ(Guide(), nullptr);
}

// Below the minimum the withdraw tap reports "0" and shows the toast, sending nothing; the close reports which
// block was up.
TEST_F(DailyBonusPages, BelowTheMinimumToastsAndCloseReports) {
  QXDailyBonusModel::Instance().Show(Config(1, 0, 0.05), nullptr);
  ASSERT_NE(View(), nullptr);
  logs.clear();
  View()->OnWithdrawClick();
  EXPECT_EQ(Reports("Dailybonus_withdraw_click"), (std::vector<std::string>{", 属性：{\"isCanWithdraw\":\"0\"}</color>"}));
  engine::GameObject* toast = sdk::SDKUIManager::Instance().GetView(sdk::SceneType::Toast);
  ASSERT_NE(toast, nullptr);
  EXPECT_NE(toast->FindDeep("Text"), nullptr);
  EXPECT_EQ(toast->FindDeep("Text")->GetComponent<engine::Text>()->text(), "Today's bonus can't be cashed out yet.");
  engine.StepFrames(5);
  EXPECT_EQ(Requests("/overseas_pay_service/api/game/withdraw/apply"), 0u);
  View()->CloseView(true);
  EXPECT_EQ(Reports("Dailybonus_pagequit"), (std::vector<std::string>{", 属性：{\"isCanWithdraw\":\"0\"}</color>"}));
  engine.StepFrames(2);
  QXDailyBonusModel::Instance().Show(Config(0, 0, 0.3), nullptr);
  ASSERT_NE(View(), nullptr);
  View()->CloseView(true);
  EXPECT_EQ(Reports("novice_task_withdraw_close"), (std::vector<std::string>{", 属性：{\"isCanWithdraw\":\"1\"}</color>"}));
}

// A coin envelope reads in coins at the bonus pool's rate (unmultiplied before that record is loaded); its
// conversion gives way to the bonus block and tells the icon.
TEST_F(DailyBonusPages, CoinEnvelopeConvertsAndTellsTheIcon) {
  QXDailyBonusConfigModel c = Config(0, 0, 0.3);
  c.envelopeRewardType = 2;
  c.envelopeVideo = 0;
  sdk::PlayerInfo::PlayerWithdrawInfo.reset();
  QXDailyBonusModel::Instance().Show(c, nullptr);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(TextOf(View()->amountText.get()), sdk::DoubleExtensions::ToCurrencyString(0.5, true));
  ClosePage();
  sdk::PlayerInfo::PlayerWithdrawInfo = sdk::PlayerBonusRecord{0, 0, 0, 0, 10000};
  QXDailyBonusModel::Instance().Show(c, nullptr);
  ASSERT_NE(View(), nullptr);
  EXPECT_EQ(TextOf(View()->amountText.get()), sdk::DoubleExtensions::ToCurrencyString(5000, true));
  std::vector<int> told;
  QXDailyBonusModel::infoSyncListener.AddListener([&](const QXDailyBonusConfigModel& t) { told.push_back(t.isTakeEnvelope); });
  View()->OnNoviceWithdrawClick();
  ASSERT_TRUE(StepUntil([&] { return !told.empty(); }));
  EXPECT_EQ(told, std::vector<int>{1});
  EXPECT_FALSE(Active(View()->noviceObj.get()));
  EXPECT_TRUE(View()->isNoviceShow);
  EXPECT_TRUE(Active(View()->bonusObj.get()));
  EXPECT_TRUE(Active(View()->withdrawBtn.get()));
  EXPECT_EQ(Requests("/overseas_game_service/api/new_user_envelope/take_coin"), 1u);
  sdk::PlayerInfo::PlayerWithdrawInfo.reset();
}

// The record button: the card's page for a dollar account, else the withdrawal records of the envelope and the
// daily bonus.
TEST_F(DailyBonusPages, RecordButtonByCurrency) {
  for (const char* currency : {"usd", "EUR"}) {
    SCOPED_TRACE(currency);
    sdk::FrameConst::loginInfo->accountDto.currency = currency;
    const size_t asked = Requests(kRecords);
    QXDailyBonusModel::Instance().Show(Config(1, 1, 0.3), nullptr);
    ASSERT_NE(View(), nullptr);
    View()->OnRecordClick();
    const bool card = std::string(currency) == "usd";
    if (!card) {
      ASSERT_TRUE(StepUntil([&] { return sdk::SDKUIManager::Instance().IsShow(ViewKey(ExtendsSceneType::DailyBonusRecord)); }));
      EXPECT_EQ(Requests(kRecords), asked + 1);
    }
    engine.StepFrames(2);
    if (card)  // the card opens once its request is answered
      EXPECT_TRUE(StepUntil([&] { return sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::CreditCard) != nullptr; }));
    else
      EXPECT_EQ(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::CreditCard), nullptr);
    sdk::SDKUIManager::ResetForTest();
    engine.StepFrames(2);
  }
}
