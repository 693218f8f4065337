#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "tests/reward_sdk/core/LocalZone.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/extensions/malls/QXBonusPoolEntrance.h"
#include "reward_sdk/extensions/malls/QXBonusPoolModel.h"
#include "reward_sdk/extensions/malls/QXBonusPoolView.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using Drelmo::Sorvik::QXSDK::SdkDateTime;
using Drelmo::Sorvik::QXSDK::TimeMgr;

namespace {

QXAdRebateCoinInfo Info(double yesterday, int rate, double minAmount, int take = 0) {
  QXAdRebateCoinInfo i;
  i.yesterdayBonus = yesterday, i.rate = rate, i.minAmount = minAmount, i.take = take, i.todayBonus = 300;
  return i;
}


TEST(QXAdRebateCoinInfoTest, WithdrawableRuleAndCash) {
  struct Row {
    QXAdRebateCoinInfo info;
    bool withdrawable;
    double cash;
  } rows[] = {
      {Info(500, 100, 5), true, 5},
      {Info(400, 100, 5), false, 4},
      {Info(500, 100, 5, 1), false, 5},
      {Info(0, 100, 0), false, 0},
      {Info(500, 0, 5), false, 0},  // no rate: nothing to cash out, no infinite amount
      {Info(500, -10, 0), false, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.info.yesterdayBonus) + "/" + std::to_string(r.info.rate));
    EXPECT_EQ(r.info.Withdrawable(), r.withdrawable);
    EXPECT_DOUBLE_EQ(r.info.CashOf(r.info.yesterdayBonus), r.cash);
  }
}

TEST(QXBonusPoolEntranceTest, CountdownToTheNextDayAndItsText) {
  const SdkDateTime midnight = SdkDateTime::FromUnixSeconds(20 * 86400.0);
  EXPECT_DOUBLE_EQ(QXBonusPoolEntrance::SecondsToNextDay(midnight), 86400);
  EXPECT_DOUBLE_EQ(QXBonusPoolEntrance::SecondsToNextDay(midnight.AddSeconds(-10)), 10);
  EXPECT_DOUBLE_EQ(QXBonusPoolEntrance::SecondsToNextDay(midnight.AddSeconds(3600.5)), 82799.5);
  for (auto [seconds, text] : {std::pair{86400.0, "00:00:00"}, {3661.9, "01:01:01"}, {59.0, "00:00:59"},
                               {0.0, "00:00:00"}, {-3.0, "00:00:00"}, {86399.2, "23:59:59"}})
    EXPECT_EQ(QXBonusPoolEntrance::CountdownText(seconds), text) << seconds;
}

// The packed-page fixture with the home-screen button of the HUD template.
class QXBonusPoolTest : public PackedPageFixture {
 protected:
  void ResetModels() override {
    QXBonusPoolModel::ResetInstance();
    TimeMgr::Instance().Reset();
  }
  void SetUp() override {
    PackedPageFixture::SetUp();
    journal.clear();
  }
  void TearDown() override {
    if (canvas) canvas->Destroy();
    PackedPageFixture::TearDown();
  }
  // The HUD's bonus-pool button, made under a canvas of its own.
  QXBonusPoolEntrance* MakeButton() {
    canvas = InstantiateHudObject("BonusPool");
    engine::GameObject* button = canvas ? canvas->FindDeep("BonusPool") : nullptr;
    return button ? button->GetComponent<QXBonusPoolEntrance>() : nullptr;
  }
  engine::GameObject* PoolPage() { return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::BonusPool)); }
  std::string PageText(const char* name) {
    engine::GameObject* o = PoolPage() ? PoolPage()->FindDeep(name) : nullptr;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  bool PageObjectActive(const char* name) {
    engine::GameObject* o = PoolPage() ? PoolPage()->FindDeep(name) : nullptr;
    return o && o->activeSelf();
  }
  // Events reported, read from the report's log lines.
  int EventCount(const std::string& name) const {
    int n = 0;
    for (const auto& line : logs) n += line.find("上报事件：" + name + ",") != std::string::npos;
    return n;
  }
  engine::GameObject* canvas = nullptr;
};

TEST_F(QXBonusPoolTest, ButtonFollowsBalanceAndTheSwitch) {
  struct Row {
    int balance, pool;
    bool active, clickable;
    int showEvents;
  } rows[] = {{2, 1, true, false, 1}, {1, 0, false, false, 1}, {0, 1, false, false, 0}, {1, 1, true, true, 1},
              {3, 1, true, false, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE("Balance " + std::to_string(r.balance) + " bonus_pool " + std::to_string(r.pool));
    auto& map = sdk::FrameConst::loginInfo->configDto.gameScenesMap;
    map.Balance = r.balance, map.bonus_pool = r.pool;
    logs.clear();
    const size_t asked = Requests("/overseas_game_service/api/ad_rebate/coin_info");
    QXBonusPoolEntrance* e = MakeButton();
    ASSERT_NE(e, nullptr);
    engine.StepFrames(2);  // Start runs the refresh
    engine::GameObject* button = e->gameObject();
    EXPECT_EQ(button->activeSelf(), r.active);
    if (r.active) {
      EXPECT_EQ(button->GetComponent<engine::Button>()->interactable(), r.clickable);
    }
    EXPECT_EQ(EventCount("bonus_pool_entrance_show"), r.showEvents);
    if (r.active) {
      ASSERT_TRUE(StepUntil([&] { return e->_info.has_value(); }));
    } else {
      engine.StepFrames(5);
      EXPECT_EQ(Requests("/overseas_game_service/api/ad_rebate/coin_info"), asked);
    }
    canvas->Destroy();
    canvas = nullptr;
    engine.StepFrames(1);
  }
}

TEST_F(QXBonusPoolTest, CountdownCrossesTheServersMidnightAndOpensThePoolOnce) {
  // 5 s before the server's midnight; the first refresh records the install day and opens nothing.
  std::int64_t now = Control("GET", "state")["now"];
  Control("POST", "clock", {{"offset_seconds", 86400 - now % 86400 - 5}});
  QXBonusPoolEntrance* e = MakeButton();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(StepUntil([&] { return e->_info.has_value(); }));
  EXPECT_NEAR(e->_updateTime, 5, 1.5);
  EXPECT_TRUE(e->timeTex->gameObject()->parent()->activeSelf());
  EXPECT_EQ(PoolPage(), nullptr);
  EXPECT_EQ(EventCount("bonus_pool_auto_pageshow"), 0);

  for (int k = 0; k < 10; ++k) e->Tick(QXBonusPoolEntrance::targetTime);
  EXPECT_EQ(EventCount("bonus_pool_auto_pageshow"), 1);
  EXPECT_GT(e->_updateTime, 86400 - 8);
  const int day = QXBonusPoolEntrance::Now(0).DayOfYear();
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXBonusPoolEntrance::kLastShowKey), day);
  ASSERT_TRUE(StepUntil([&] { return PoolPage() != nullptr; }));

  // A refresh later that day: not the install day, but already shown.
  e->FlushUI();
  engine.StepFrames(20);
  EXPECT_EQ(EventCount("bonus_pool_auto_pageshow"), 1);
}

TEST_F(QXBonusPoolTest, MidnightInTheDevicesZone) {
  LocalZone zone("XYZ-3");  // UTC+3
  const std::int64_t utcDay = 20000 * 86400LL;
  TimeMgr::Instance().SyncTime(utcDay + 21 * 3600 - 10);  // 23:59:50 local
  QXBonusPoolEntrance* e = MakeButton();
  ASSERT_NE(e, nullptr);
  QXAdRebateCoinInfo info = Info(0, 1000, 0.5);
  info.isLocalZone = 1;
  e->_info = info;
  e->ResetCountdown();
  EXPECT_NEAR(e->_updateTime, 10, 0.5);
  info.isLocalZone = 0;
  e->_info = info;
  e->ResetCountdown();
  EXPECT_NEAR(e->_updateTime, 3 * 3600 + 10, 0.5);
  // The day of the local opening is the local one.
  info.isLocalZone = 1;
  e->_info = info;
  TimeMgr::Instance().SyncTime(utcDay + 21 * 3600 + 5);
  e->AutoOpen();
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXBonusPoolEntrance::kLastShowKey),
            SdkDateTime::FromUnixSeconds(static_cast<double>(utcDay + 86400)).DayOfYear());
}

TEST_F(QXBonusPoolTest, DayLongCountdownKeepsPaceWithTheClock) {
  QXBonusPoolEntrance* e = MakeButton();
  ASSERT_NE(e, nullptr);
  e->_updateTime = 86400;
  e->_time = 0;
  const float frame = 1.0f / 60;
  double elapsed = 0;
  while (elapsed + frame < 86000) {
    e->Tick(frame);
    elapsed += frame;
  }
  EXPECT_NEAR(e->_updateTime, 86400 - elapsed, QXBonusPoolEntrance::targetTime + 0.05);
}

TEST_F(QXBonusPoolTest, PageShowsYesterdaysBonusAndWithdrawsOnlyWhenItMayBeCashedOut) {
  const std::string symbol = sdk::FrameConst::loginInfo->accountDto.symbol;
  QXBonusPoolModel::Instance().Show(Info(500, 100, 5), nullptr);
  ASSERT_NE(PoolPage(), nullptr);
  EXPECT_EQ(PageText("todayAmount"), symbol + "5");
  EXPECT_EQ(PageText("tomorrowAmount"), symbol + "3");
  EXPECT_TRUE(PageObjectActive("withdrawBtn"));
  PoolPage()->GetComponent<QXBonusPoolView>()->OnCloseClick();
  engine.StepFrames(2);

  for (QXAdRebateCoinInfo info : {Info(400, 100, 5), Info(500, 0, 5)}) {
    QXBonusPoolModel::Instance().Show(info, nullptr);
    ASSERT_NE(PoolPage(), nullptr);
    EXPECT_FALSE(PageObjectActive("withdrawBtn"));
    logs.clear();
    PoolPage()->GetComponent<QXBonusPoolView>()->OnWithdrawClick();
    EXPECT_TRUE(Logged("上报事件：bonus_pool_withdraw_click, 属性：{\"isCanWithdraw\":\"0\"}"));
    engine.StepFrames(2);
    EXPECT_EQ(Requests("/overseas_game_service/api/game/withdraw/apply"), 0u);
    PoolPage()->GetComponent<QXBonusPoolView>()->OnCloseClick();
    engine.StepFrames(2);
  }
  QXBonusPoolModel::Instance().Show(Info(500, 100, 5, 1), nullptr);
  EXPECT_EQ(PageText("todayCoin"), "0");
  EXPECT_EQ(PageText("todayAmount"), "0");
}

}  // namespace
