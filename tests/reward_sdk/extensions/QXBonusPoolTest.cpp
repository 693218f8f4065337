/*
 * Checks the bonus pool from its cash-out rule up to the home-screen button and the page it opens.
 * The button fetches the pool state, counts down to midnight and, when the day turns, fetches
 * again and may open the page. The tests move the server's clock through the control interface,
 * and the device's clock through TimeMgr or by ticking the button directly. The two clocks are
 * separate, so each test must set the ones it relies on. Button, page and player info have to
 * agree on the same bonus, which the longer tests check after every step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

#include "tests/reward_sdk/core/LocalZone.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/models/AdRebateModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/extensions/malls/QXBonusPoolEntrance.h"
#include "reward_sdk/extensions/malls/QXBonusPoolModel.h"
#include "reward_sdk/extensions/malls/QXBonusPoolView.h"
#include "reward_sdk/extensions/malls/QXNewWheelModel.h"
#include "reward_sdk/extensions/tasks/QXGuessColorModel.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using Drelmo::Sorvik::QXSDK::SdkDateTime;
using Drelmo::Sorvik::QXSDK::TimeMgr;

namespace {

// Today's bonus is fixed at 300, so at a rate of 100 the amount unlocked tomorrow is 3 in every
// record made here.
QXAdRebateCoinInfo Info(double yesterday, int rate, double minAmount, int take = 0) {
  QXAdRebateCoinInfo i;
  i.yesterdayBonus = yesterday, i.rate = rate, i.minAmount = minAmount, i.take = take, i.todayBonus = 300;
  return i;
}


// Cash is the bonus divided by the rate, and it may be withdrawn from the minimum upwards: 500 /
// 100 = 5 meets a minimum of 5, while 400 / 100 = 4 does not. A bonus already taken keeps its cash
// value but is no longer withdrawable, and a bonus of 0 is refused even when the minimum is 0.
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
    // Names the failing row in the output, since all rows share the two checks below.
    SCOPED_TRACE(std::to_string(r.info.yesterdayBonus) + "/" + std::to_string(r.info.rate));
    EXPECT_EQ(r.info.Withdrawable(), r.withdrawable);
    EXPECT_DOUBLE_EQ(r.info.CashOf(r.info.yesterdayBonus), r.cash);
  }
}

TEST(QXBonusPoolEntranceTest, CountdownToTheNextDayAndItsText) {
  const SdkDateTime midnight = SdkDateTime::FromUnixSeconds(20 * 86400.0);
  // Midnight itself belongs to the new day, so the result there is a full day and not 0. After
  // 3600.5 s of the day, 86400 - 3600.5 = 82799.5 s remain.
  EXPECT_DOUBLE_EQ(QXBonusPoolEntrance::SecondsToNextDay(midnight), 86400);
  EXPECT_DOUBLE_EQ(QXBonusPoolEntrance::SecondsToNextDay(midnight.AddSeconds(-10)), 10);
  EXPECT_DOUBLE_EQ(QXBonusPoolEntrance::SecondsToNextDay(midnight.AddSeconds(3600.5)), 82799.5);
  // Fractions are cut, not rounded: 3661.9 s is 1 h, 1 min and 1 s. A full day wraps to zero
  // hours, and a negative rest shows as zero too.
  for (auto [seconds, text] : {std::pair{86400.0, "00:00:00"}, {3661.9, "01:01:01"}, {59.0, "00:00:59"},
                               {0.0, "00:00:00"}, {-3.0, "00:00:00"}, {86399.2, "23:59:59"}})
    EXPECT_EQ(QXBonusPoolEntrance::CountdownText(seconds), text) << seconds;
}

// The packed-page fixture with the home-screen button of the HUD template.
class QXBonusPoolTest : public PackedPageFixture {
 protected:
  void ResetModels() override {
    QXBonusPoolModel::ResetInstance();
    QXNewWheelModel::ResetInstance();
    QXGuessColorModel::ResetInstance();
    TimeMgr::Instance().Reset();
  }
  void SetUp() override {
    PackedPageFixture::SetUp();
    // Drops whatever the setup itself put into the journal, so a test sees just its own entries.
    journal.clear();
  }
  void TearDown() override {
    // The canvas belongs to the test and is destroyed before the fixture takes the rest down. A
    // test that destroys it earlier must clear the pointer.
    if (canvas) canvas->Destroy();
    PackedPageFixture::TearDown();
  }
  // The HUD's bonus-pool button, made under a canvas of its own.
  QXBonusPoolEntrance* MakeButton() {
    // The fixture keeps one canvas. A test that makes a second button has to destroy the first
    // one's canvas beforehand, or TearDown would no longer reach it.
    canvas = InstantiateHudObject("BonusPool");
    engine::GameObject* button = canvas ? canvas->FindDeep("BonusPool") : nullptr;
    return button ? button->GetComponent<QXBonusPoolEntrance>() : nullptr;
  }
  engine::GameObject* PoolPage() { return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::BonusPool)); }
  std::string PageText(const char* name) {
    engine::GameObject* o = PoolPage() ? PoolPage()->FindDeep(name) : nullptr;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    // A missing page, object or text gives a marker, so a comparison fails with a readable value
    // where a null pointer would crash the run.
    return t ? t->text() : "<none>";
  }
  bool PageObjectActive(const char* name) {
    engine::GameObject* o = PoolPage() ? PoolPage()->FindDeep(name) : nullptr;
    // Looks at the object's own switch only; a hidden parent does not count.
    return o && o->activeSelf();
  }
  // Events reported, read from the report's log lines.
  int EventCount(const std::string& name) const {
    int n = 0;
    // The comma after the name is part of the search, so an event whose name merely begins with
    // the wanted one is not counted.
    for (const auto& line : logs) n += line.find("上报事件：" + name + ",") != std::string::npos;
    return n;
  }
  engine::GameObject* canvas = nullptr;
};

// Balance and bonus_pool act on different things. The button is visible only with the pool switch
// on and a nonzero balance mode, and clickable only in mode 1. The show event follows the balance
// mode alone: modes 1 and 2 report it, even in the row where the pool switch hides the button,
// while 0 and 3 do not.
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
    // Taken before the button exists, so that a hidden button can be shown to have sent no request
    // of its own.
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
    // Cleared because TearDown would otherwise destroy the same canvas a second time.
    canvas = nullptr;
    engine.StepFrames(1);
  }
}

TEST_F(QXBonusPoolTest, CountdownCrossesTheServersMidnightAndOpensThePoolOnceWithTheNewDaysState) {
  // 20 s before the server's midnight a video earns 1,000; the first refresh records the install day and opens
  // nothing.
  const std::string symbol = sdk::FrameConst::loginInfo->accountDto.symbol;
  Control("POST", "clock", {{"seconds_before_midnight", 20}});
  bool paid = false;
  sdk::AdRebateModel::ReqFinished([&](const sdk::AdRebateInfo&) { paid = true; });
  ASSERT_TRUE(StepUntil([&] { return paid; }));
  QXBonusPoolEntrance* e = MakeButton();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(StepUntil([&] { return e->_info.has_value(); }));
  // The countdown comes from the server's clock, which was set 20 s before midnight; the tolerance
  // covers the time spent on the requests.
  EXPECT_NEAR(e->_updateTime, 20, 1.5);
  EXPECT_TRUE(e->timeTex->gameObject()->parent()->activeSelf());
  EXPECT_EQ(PoolPage(), nullptr);
  EXPECT_EQ(EventCount("bonus_pool_auto_pageshow"), 0);
  auto crossMidnight = [&] {
    // Ticks the countdown by hand until it has wrapped to nearly a full day, which shows that
    // midnight was passed. The limit of 40 ticks ends the loop if the countdown never wraps.
    for (int k = 0; k < 40 && e->_updateTime < 86000; ++k) e->Tick(QXBonusPoolEntrance::targetTime);
  };

  // The device's countdown ends while the server's clock is still on the old day: its state opens nothing, marks
  // no day, and the countdown runs on to the server's midnight.
  crossMidnight();
  StepAndLand();
  EXPECT_EQ(PoolPage(), nullptr);
  EXPECT_EQ(EventCount("bonus_pool_auto_pageshow"), 0);
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXBonusPoolEntrance::kLastShowKey), 0);
  // The reply replaced the wrapped countdown with the server's remaining time, so it is back near
  // 20 s and not near 86400.
  EXPECT_NEAR(e->_updateTime, 20, 1.5);

  // Past the server's midnight a failed fetch opens nothing and marks no day.
  Control("POST", "clock", {{"advance_seconds", 25}});
  // The fault applies to one request only, so the fetch at the next crossing succeeds. The clock
  // now stands about 5 s after midnight: 25 s forward from 20 s before it.
  Fault({{"path", "/overseas_game_service/api/ad_rebate/coin_info"}, {"http_status", 500}, {"count", 1}});
  crossMidnight();
  StepAndLand();
  EXPECT_EQ(PoolPage(), nullptr);
  EXPECT_EQ(EventCount("bonus_pool_auto_pageshow"), 0);
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXBonusPoolEntrance::kLastShowKey), 0);

  // The next crossing (brought forward here) fetches the new day's state and the page opens with it, yesterday's
  // 1,000 ready to cash out.
  e->_updateTime = QXBonusPoolEntrance::targetTime;
  const size_t fetched = Requests("/overseas_game_service/api/ad_rebate/coin_info");
  crossMidnight();
  ASSERT_TRUE(StepUntil([&] { return PoolPage() != nullptr; }));
  // Exactly one more request: the page opens with the state the button has just fetched and does
  // not ask again.
  EXPECT_EQ(Requests("/overseas_game_service/api/ad_rebate/coin_info"), fetched + 1);
  EXPECT_EQ(EventCount("bonus_pool_auto_pageshow"), 1);
  EXPECT_EQ(PageText("todayCoin"), "1K");
  // The 1,000 coins are worth 0.1, which is a rate of 10000 coins to the unit.
  EXPECT_EQ(PageText("todayAmount"), symbol + sdk::DoubleExtensions::ToCurrencyString(0.1, true));
  EXPECT_EQ(PageText("tomorrowCoin"), "0");
  EXPECT_TRUE(PageObjectActive("withdrawBtn"));
  EXPECT_EQ(e->bonusTxt->text(), "1K") << "the button shows the page's figure";
  EXPECT_FALSE(e->timeTex->gameObject()->parent()->activeSelf()) << "withdrawable: no countdown";
  // The stored mark is the day's number within the year. A later refresh compares it with the
  // current day to decide whether the page was already shown.
  const int day = QXBonusPoolEntrance::Now(0).DayOfYear();
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXBonusPoolEntrance::kLastShowKey), day);

  // A refresh later that day: not the install day, but already shown.
  e->FlushUI();
  engine.StepFrames(20);
  EXPECT_EQ(EventCount("bonus_pool_auto_pageshow"), 1);
}

// The button's figure after each reward reply that carries a bonus, and on the next server day, is the pool page's:
// today's earned bonus plus yesterday's unless cashed out. The pool account holds 5,000 of older bonus that no
// figure shows.
TEST_F(QXBonusPoolTest, ButtonShowsThePoolPagesBonusAfterEveryReply) {
  Control("POST", "balances", {{"balances", {{"bonus_pool", 5000}}}});
  // Ten minutes before midnight leaves room for all steps of the first day. The later jump of 1200
  // s then lands ten minutes into the next one.
  Control("POST", "clock", {{"seconds_before_midnight", 600}});
  QXBonusPoolEntrance* e = MakeButton();
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(StepUntil([&] { return e->_info.has_value(); }));

  // One flag serves all steps. Where a request takes a failure callback, that sets the flag too,
  // so a refused request ends the wait and the figures below decide the result.
  bool replied = false;
  auto done = [&] { replied = true; };
  auto wheel = [&] {  // a spin that wins 80 coins and no bonus
    Control("POST", "wheel", {{"next", 305}});
    QXNewWheelModel::Instance().ReqFinished([&](const QXNewWheelReward&) { done(); }, [&](const std::string&) { done(); });
  };
  auto video = [&] { sdk::AdRebateModel::ReqFinished([&](const sdk::AdRebateInfo&) { done(); }); };
  auto christmas = [&] { sdk::AdRebateModel::ReqChristmas([&](const sdk::AdRebateInfo&) { done(); }); };
  auto guess = [&] {  // a hit paying coins
    Control("POST", "guess", {{"rewardType", 1}});
    QXGuessColorModel::Instance().ReqReward(1, [&](const QXGuessColorReward&) { done(); }, [&](const std::string&) { done(); });
  };
  auto nextDay = [&] {  // the server's and the device's clocks pass midnight; nothing is fetched
    Control("POST", "clock", {{"advance_seconds", 1200}});
    // The device's clock does not follow the server's by itself. Without this sync the button and
    // player info would still count the bonus as earned today.
    TimeMgr::Instance().SyncTime(Control("GET", "state")["now"].get<std::int64_t>());
  };
  auto relogin = [&] {  // a restart: the login loads the pool state again
    // Drops the state held in memory, so the figures after the restart can only come from what the
    // login loads.
    sdk::PlayerInfo::PlayerWithdrawInfo.reset();
    LogIn();
    sdk::PlayerInfo::InitUserScoreInfo();
    StepAndLand();
    replied = true;
  };
  // The rows build on each other and must run in this order. Two videos of 1,000 make 2K on the
  // first day. After midnight those 2K move from tomorrow to today, and one more video gives 2K +
  // 1K = 3K on the button.
  struct Row {
    const char* step;
    std::function<void()> run;
    const char* button;     // the button's bonus figure
    const char* today;      // the page: ready to cash out (yesterday's)
    const char* tomorrow;   // the page: unlocks tomorrow (today's)
  } rows[] = {
      {"new wheel, nothing earned", wheel, "0", "0", "0"},
      {"ad rebate video", video, "1K", "0", "1K"},
      {"Christmas video", christmas, "2K", "0", "2K"},
      {"new wheel", wheel, "2K", "0", "2K"},
      {"guess the colour", guess, "2K", "0", "2K"},
      {"next server day: new wheel", [&] { nextDay(), wheel(); }, "2K", "2K", "0"},
      {"next server day: guess the colour", guess, "2K", "2K", "0"},
      {"next server day: ad rebate video", video, "3K", "2K", "1K"},
      {"restart", relogin, "3K", "2K", "1K"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.step);
    replied = false;
    r.run();
    ASSERT_TRUE(StepUntil([&] { return replied; }));
    EXPECT_EQ(e->bonusTxt->text(), r.button);
    // The player info has to agree with the button, not just the page, since it is a separate
    // source for the same total.
    EXPECT_EQ(sdk::DoubleExtensions::ToCurrencyString(sdk::PlayerInfo::GetTotalBonus(), true), r.button);
    QXBonusPoolModel::Instance().Show(nullptr);
    ASSERT_TRUE(StepUntil([&] { return PoolPage() != nullptr; }));
    EXPECT_EQ(PageText("todayCoin"), r.today);
    EXPECT_EQ(PageText("tomorrowCoin"), r.tomorrow);
    EXPECT_EQ(e->bonusTxt->text(), r.button) << "the page's fetch leaves the figure";
    // The page must be gone before the next row, or the wait for it would end at once on the old
    // page with its old figures.
    PoolPage()->GetComponent<QXBonusPoolView>()->OnCloseClick();
    engine.StepFrames(2);
  }
}

TEST_F(QXBonusPoolTest, MidnightInTheDevicesZone) {
  // In a POSIX zone string the number is what is added to local time to get UTC, so a minus sign
  // means ahead of UTC. Local midnight therefore falls at 21:00 UTC.
  LocalZone zone("XYZ-3");  // UTC+3
  const std::int64_t utcDay = 20000 * 86400LL;
  TimeMgr::Instance().SyncTime(utcDay + 21 * 3600 - 10);  // 23:59:50 local
  QXBonusPoolEntrance* e = MakeButton();
  ASSERT_NE(e, nullptr);
  QXAdRebateCoinInfo info = Info(0, 1000, 0.5);
  info.isLocalZone = 1;
  // The state is set directly and no frame is stepped, so no fetch replaces it before the
  // countdown is computed.
  e->_info = info;
  e->ResetCountdown();
  EXPECT_NEAR(e->_updateTime, 10, 0.5);
  info.isLocalZone = 0;
  e->_info = info;
  e->ResetCountdown();
  // With the zone flag off the day ends at UTC midnight. From 20:59:50 UTC that is 3 h and 10 s
  // away, where the local day had 10 s left.
  EXPECT_NEAR(e->_updateTime, 3 * 3600 + 10, 0.5);
  // The day of the local opening is the local one.
  info.isLocalZone = 1;
  e->_info = info;
  // Now it is 00:00:05 local time but still 21:00:05 of the old day in UTC. The stored day must be
  // the one after utcDay, so marking the UTC day would fail here.
  TimeMgr::Instance().SyncTime(utcDay + 21 * 3600 + 5);
  e->AutoOpen();
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXBonusPoolEntrance::kLastShowKey),
            SdkDateTime::FromUnixSeconds(static_cast<double>(utcDay + 86400)).DayOfYear());
}

TEST_F(QXBonusPoolTest, DayLongCountdownKeepsPaceWithTheClock) {
  QXBonusPoolEntrance* e = MakeButton();
  ASSERT_NE(e, nullptr);
  e->_updateTime = 86400;
  // Clears the time gathered towards the next step, so the countdown and the test's own sum start
  // level.
  e->_time = 0;
  const float frame = 1.0f / 60;
  double elapsed = 0;
  // About 5.16 million frames, enough for small rounding errors to add up to a visible lag. The
  // loop stops with some 400 s left, so the end of the day and its fetch stay out of the test.
  while (elapsed + frame < 86000) {
    e->Tick(frame);
    elapsed += frame;
  }
  // The countdown moves in steps of targetTime, so it may lag by up to one step; the extra 0.05 is
  // all the drift allowed.
  EXPECT_NEAR(e->_updateTime, 86400 - elapsed, QXBonusPoolEntrance::targetTime + 0.05);
}

TEST_F(QXBonusPoolTest, PageShowsYesterdaysBonusAndWithdrawsOnlyWhenItMayBeCashedOut) {
  const std::string symbol = sdk::FrameConst::loginInfo->accountDto.symbol;
  QXBonusPoolModel::Instance().Show(Info(500, 100, 5), nullptr);
  ASSERT_NE(PoolPage(), nullptr);
  // Yesterday's 500 coins at a rate of 100 give 5, today's 300 give 3. The page opens at once,
  // because the state is passed in and nothing has to be fetched.
  EXPECT_EQ(PageText("todayAmount"), symbol + "5");
  EXPECT_EQ(PageText("tomorrowAmount"), symbol + "3");
  EXPECT_TRUE(PageObjectActive("withdrawBtn"));
  PoolPage()->GetComponent<QXBonusPoolView>()->OnCloseClick();
  engine.StepFrames(2);

  // Two reasons to refuse: 400 / 100 = 4 is below the minimum of 5, and a rate of 0 gives no cash
  // at all.
  for (QXAdRebateCoinInfo info : {Info(400, 100, 5), Info(500, 0, 5)}) {
    QXBonusPoolModel::Instance().Show(info, nullptr);
    ASSERT_NE(PoolPage(), nullptr);
    EXPECT_FALSE(PageObjectActive("withdrawBtn"));
    logs.clear();
    // The button is hidden, so the handler is called directly. It must check the rule itself: the
    // click is reported with 0, and no cash-out request follows.
    PoolPage()->GetComponent<QXBonusPoolView>()->OnWithdrawClick();
    EXPECT_TRUE(Logged("上报事件：bonus_pool_withdraw_click, 属性：{\"isCanWithdraw\":\"0\"}"));
    engine.StepFrames(2);
    EXPECT_EQ(Requests("/overseas_game_service/api/game/withdraw/apply"), 0u);
    PoolPage()->GetComponent<QXBonusPoolView>()->OnCloseClick();
    engine.StepFrames(2);
  }
  QXBonusPoolModel::Instance().Show(Info(500, 100, 5, 1), nullptr);
  // A bonus already taken shows as a plain 0, without the currency symbol in the amount, although
  // the record still carries the 500.
  EXPECT_EQ(PageText("todayCoin"), "0");
  EXPECT_EQ(PageText("todayAmount"), "0");
}

}  // namespace
