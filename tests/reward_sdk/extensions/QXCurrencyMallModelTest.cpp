#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/player/GameCoinSync.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallRecordModel.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallView.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

TEST(QXCurrencyMallModelBodyTest, BareBodyKeepsAFractionOnWholeCoins) {
  for (auto [coin, level, body] : {std::tuple{300.0, 7, R"({"gameCoin":300.0,"gameLevel":7})"},
                                   {0.3, 0, R"({"gameCoin":0.3,"gameLevel":0})"},
                                   {30000.0 / 100, 12, R"({"gameCoin":300.0,"gameLevel":12})"}})
    EXPECT_EQ(QXCurrencyMallModel::CustomWithdrawBody(coin, level), body);
}

TEST(QXCurrencyMallClaimTest, AClaimCostsItsAmountOverTheExchangeTimesTheRateNeverBelowZero) {
  struct Case {
    double gameCoin, itemAmount, exchange, rate, left;
  } cases[] = {
      {151.3, 0.5, 0.005, 1, 51.3},   // 100 game coins
      {30000, 0.1, 0.001, 100, 20000}, // 100 page coins are 10000 stored coins at a rate of 100
      {30000, 0.3, 0.001, 100, 0},     // exactly all of it
      {50, 0.5, 0.005, 1, 0},          // more than the balance (an unCheck item): 0, not below
      {50, 0.5, 0, 1, 50},             // no exchange: the balance stays
      {50, 0.5, -0.1, 1, 50},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(QXCurrencyMallModel::CoinsAfterClaim(c.gameCoin, c.itemAmount, c.exchange, c.rate), c.left, 1e-9)
        << c.gameCoin << " " << c.itemAmount << " " << c.exchange << " " << c.rate;
}

class QXCurrencyMallModelTest : public PackedPageFixture {
 protected:
  void ResetModels() override {
    QXCurrencyMallModel::ResetInstance();
    QXCurrencyMallRecordModel::ResetInstance();
  }
};

TEST_F(QXCurrencyMallModelTest, RateOfZeroOrBelowReadsAsOne) {
  for (double stored : {0.0, -5.0}) {
    QXCurrencyMallModel::SetGameCoinRate(stored);
    logs.clear();
    EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoinRate(), 1);
    EXPECT_TRUE(Logged("GameCoinRate")) << stored;
  }
  QXCurrencyMallModel::SetGameCoinRate(100);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoinRate(), 100);
}

TEST_F(QXCurrencyMallModelTest, PageRecordIsTheLocalBalanceTimesTheExchange) {
  std::optional<QXWithdrawPage> page;
  bool done = false;
  QXCurrencyMallModel::ReqCustomWithdrawInfo(30000.0 / 100, 7, [&](std::optional<QXWithdrawPage> p) {
    page = std::move(p);
    done = true;
  });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  ASSERT_TRUE(page);
  nlohmann::json sent = Control("GET", "requests?path=/overseas_game_service/api/custom_withdraw");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()["body"], R"({"gameCoin":300.0,"gameLevel":7})");
  page->exchange = 0.001;
  QXCurrencyMallModel::ApplyLocalBalance(*page, 300);
  EXPECT_DOUBLE_EQ(page->amount, 0.3);
  EXPECT_DOUBLE_EQ(page->coin, 300);

  // A failed reply is no page.
  Control("POST", "faults", {{"path", "/overseas_game_service/api/custom_withdraw"}, {"http_status", 500}});
  done = false;
  QXCurrencyMallModel::ReqCustomWithdrawInfo(1, 1, [&](std::optional<QXWithdrawPage> p) {
    page = std::move(p);
    done = true;
  });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_FALSE(page);
}

TEST_F(QXCurrencyMallModelTest, ShowSendsTheLocalBalanceAndThePageRecordCarriesIt) {
  QXCurrencyMallModel::SetGameCoin(30000);
  QXCurrencyMallModel::SetGameCoinRate(100);
  QXCurrencyMallModel::Instance().Show(7);
  ASSERT_TRUE(StepUntil([&] { return QXCurrencyMallModel::Instance().ViewIsShow(ExtendsSceneType::CurrencyMall); }));
  nlohmann::json sent = Control("GET", "requests?path=/overseas_game_service/api/custom_withdraw");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["body"], R"({"gameCoin":300.0,"gameLevel":7})");
  // The server sent amount 0 and coin 0: the record holds the sent balance and its worth at the exchange.
  const QXWithdrawPage* page = QXCurrencyMallModel::Instance().Page();
  ASSERT_NE(page, nullptr);
  EXPECT_DOUBLE_EQ(page->exchange, 0.005);
  EXPECT_DOUBLE_EQ(page->coin, 300);
  EXPECT_DOUBLE_EQ(page->amount, 1.5);
}

TEST_F(QXCurrencyMallModelTest, RefusedAndFailedShowsTellTheListener) {
  // A page request that fails: logged, no overlay left, no page.
  Control("POST", "faults", {{"path", "/overseas_game_service/api/custom_withdraw"}, {"code", 7}, {"msg", "closed"}});
  QXCurrencyMallModel::Instance().Show(Listener("failed"));
  ASSERT_TRUE(StepUntil([&] { return !Outcomes().empty(); }));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"failed:fail()"}));
  EXPECT_TRUE(Logged("查询自定义提现页界面配置失败</color> 返回结果=closed"));
  EXPECT_FALSE(QXCurrencyMallModel::Instance().ViewIsShow(ExtendsSceneType::CurrencyMall));
  auto* loading = sdk::SDKUIManager::Instance().GetView(sdk::SceneType::Loading);
  EXPECT_TRUE(!loading || !loading->activeSelf());
  // Switched off: refused without a request.
  journal.clear();
  const size_t before = Requests("/overseas_game_service/api/custom_withdraw");
  Control("POST", "switches", {{"custom_withdraw", 0}});
  LogIn();
  QXCurrencyMallModel::Instance().Show(Listener("off"));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"off:fail()"}));
  EXPECT_EQ(Requests("/overseas_game_service/api/custom_withdraw"), before);
}

TEST_F(QXCurrencyMallModelTest, SignCountsItsOwnDaysOnceADayAndAFailureIsLoggedOnly) {
  std::optional<std::pair<int, bool>> signed_;
  auto sign = [&] {
    signed_.reset();
    QXCurrencyMallModel::Instance().Sign([&](int day, bool result) { signed_ = {day, result}; });
    return StepUntil([&] { return signed_.has_value(); });
  };
  ASSERT_TRUE(sign());
  EXPECT_EQ(*signed_, std::make_pair(1, true));
  EXPECT_EQ(Requests("/overseas_game_service/api/custom_withdraw/sign"), 1u);
  EXPECT_EQ(Requests("/overseas_game_service/api/ad_rebate/sign"), 0u);
  ASSERT_TRUE(sign());
  EXPECT_EQ(*signed_, std::make_pair(1, false)) << "once a day";
  Control("POST", "faults", {{"path", "/overseas_game_service/api/custom_withdraw/sign"}, {"code", 3}, {"msg", "later"}});
  EXPECT_FALSE(sign());
  EXPECT_TRUE(Logged("签到失败</color> 返回结果=later"));
}

// The page over the packed template, opened through the HUD's entrance row, with 151 game coins shown at 100.
class CurrencyMallPage : public QXCurrencyMallModelTest {
 protected:
  void SetUp() override {
    QXCurrencyMallModelTest::SetUp();
    QXCurrencyMallModel::SetGameCoin(151);
    QXCurrencyMallModel::SetGameCoinShowRate(100);
    QXCurrencyMallModel::SetGameLevel(1);
    QXExtendsEntrance::OpenView(ExtendsSceneType::CurrencyMall);
    ASSERT_TRUE(StepUntil([&] { return page() != nullptr; }));
    engine.StepFrames(3);
  }
  QXCurrencyMallView* page() {
    engine::GameObject* o = sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::CurrencyMall));
    return o ? o->GetComponent<QXCurrencyMallView>() : nullptr;
  }
  engine::GameObject* Find(const char* name) { return page()->gameObject()->FindDeep(name); }
  std::string TextOf(const char* name) { return Find(name)->GetComponent<engine::Text>()->text(); }
};

TEST_F(CurrencyMallPage, TheHeadShowsTheLocalBalanceAndAClaimLowersIt) {
  EXPECT_TRUE(Logged("上报事件：Current_Mall_entrance_click"));
  EXPECT_EQ(TextOf("money"), "x15.1K");
  EXPECT_EQ(TextOf("cash"), "$0.75");
  EXPECT_EQ(page()->GroupItem(0), page()->tiles()[0]->gameObject());
  EXPECT_EQ(page()->GroupItem(99), nullptr);
  EXPECT_EQ(page()->TaskInfo(), Find("taskInfo"));
  int scoreCalls = 0;
  const int id = sdk::PlayerInfo::scoreSyncListener.AddListener([&](double, double) { ++scoreCalls; });
  ASSERT_EQ(page()->CurrentItem()->id, 21);
  page()->ConvertBtnClick();
  ASSERT_TRUE(StepUntil([&] { return Requests("/overseas_game_service/api/game/withdraw/apply") == 1u &&
                                     QXCurrencyMallModel::GameCoin() < 151; }, 3000));
  sdk::PlayerInfo::scoreSyncListener.RemoveListener(id);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 51);
  EXPECT_EQ(TextOf("money"), "x5.1K");
  EXPECT_EQ(scoreCalls, 0) << "the player's points are not the mall's game coins";
  nlohmann::json apply = Control("GET", "requests?path=/overseas_game_service/api/game/withdraw/apply");
  EXPECT_NE(apply[0]["body"].get<std::string>().find(R"("businessCode":"custom_withdraw","id":21)"), std::string::npos);
  // 51 game coins are short of the next 100: the mall's toast, nothing sent, nothing lowered.
  page()->ConvertBtnClick();
  EXPECT_TRUE(Find("toast")->activeSelf());
  StepAndLand(30);
  EXPECT_EQ(Requests("/overseas_game_service/api/game/withdraw/apply"), 1u);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 51);
}

TEST_F(CurrencyMallPage, TheStandinPaysOneReportOnce) {
  page()->ConvertBtnClick();
  ASSERT_TRUE(StepUntil([&] { return QXCurrencyMallModel::GameCoin() < 151; }, 3000));
  // A client that kept its page's cash claims again on the same report: the stand-in has 51 of it left, short
  // of 100 (105), and the claim changes nothing.
  QXCurrencyMallModel::Instance().Page()->amount = 10;
  page()->ConvertBtnClick();
  ASSERT_TRUE(StepUntil([&] { return Requests("/overseas_game_service/api/game/withdraw/apply") == 2u; }, 3000));
  StepAndLand(90);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 51) << "a refused claim costs nothing";
  EXPECT_EQ(Control("GET", std::string("ledger?deviceId=") + kDevice)["withdrawals"].size(), 1u);
}

// A claim booked by the stand-in whose reply is lost: the cash-out road reads the records and, finding the booking,
// pays the claim on the device at once. When the records cannot be read either, the balance stays unsettled: the
// next claim tap, or the next opening, settles it from the stand-in's total before the coins are offered again.
// One deduction, one payout either way.
class CurrencyMallLostReply : public CurrencyMallPage {
 protected:
  void LoseTheClaimsReply(bool recordsToo) {
    // The reply is held a moment, so that the records read after it can be made to fail too.
    Control("POST", "faults", {{"path", kApply}, {"lost_reply", true}, {"timeout", 800}});
    page()->ConvertBtnClick();
    ASSERT_TRUE(StepUntil([&] { return Requests(kApply) == 1u; }, 3000));
    if (recordsToo) Control("POST", "faults", {{"path", kRecords}, {"http_status", 500}});
    StepAndLand(90);
    ExpectOnePayout();
    totals = Requests(kTotal);
  }
  // The claim tap (settled once, by the tap or the opening before it, when the road did not settle it): 51 coins
  // are short of 100, the toast, nothing sent.
  void ClaimIsShort(size_t settles) {
    page()->ConvertBtnClick();
    StepAndLand(30);
    EXPECT_EQ(Requests(kTotal), totals + settles);
    EXPECT_FALSE(sdk::GameCoinSync::Unsettled());
    EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 51);
    EXPECT_EQ(TextOf("money"), "x5.1K");
    EXPECT_TRUE(Find("toast")->activeSelf());
    StepAndLand(90);
    EXPECT_EQ(Requests(kApply), 1u);
    ExpectOnePayout();
  }
  void ExpectOnePayout() {
    nlohmann::json ledger = Control("GET", std::string("ledger?deviceId=") + kDevice);
    EXPECT_EQ(ledger["withdrawals"].size(), 1u);
    EXPECT_DOUBLE_EQ(ledger["balances"].value("custom_coin", -1.0), 51) << "one deduction";
  }
  static constexpr const char* kApply = "/overseas_game_service/api/game/withdraw/apply";
  static constexpr const char* kRecords = "/overseas_pay_service/api/pointsWithdraw/withdrawRecord";
  static constexpr const char* kTotal = "/overseas_game_service/api/custom_coin";
  size_t totals = 0;
};

TEST_F(CurrencyMallLostReply, TheRecordsShowTheBookingAndTheClaimIsPaidOnce) {
  LoseTheClaimsReply(false);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 51);
  EXPECT_FALSE(sdk::GameCoinSync::Unsettled());
  ClaimIsShort(0);
}

TEST_F(CurrencyMallLostReply, UnreadableRecordsTheNextTapSettlesFirst) {
  LoseTheClaimsReply(true);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), 151) << "the outcome is unknown to the device";
  EXPECT_TRUE(sdk::GameCoinSync::Unsettled());
  ClaimIsShort(1);
}

TEST_F(CurrencyMallLostReply, UnreadableRecordsTheNextOpeningSettlesBeforeItReports) {
  LoseTheClaimsReply(true);
  EXPECT_TRUE(sdk::GameCoinSync::Unsettled());
  page()->Destroy();
  engine.StepFrames(1);
  QXCurrencyMallModel::Instance().Show(Listener("again"));
  ASSERT_TRUE(StepUntil([&] { return page() != nullptr; }));
  engine.StepFrames(3);
  EXPECT_EQ(Requests(kTotal), totals + 1);
  nlohmann::json reports = Control("GET", "requests?path=/overseas_game_service/api/custom_withdraw");
  EXPECT_EQ(reports.back()["body"], R"({"gameCoin":51.0,"gameLevel":1})") << "the report after the settle";
  ClaimIsShort(1);
}

// A settle that fails keeps the coins from being offered: the mall does not open, and a claim tap only toasts.
TEST_F(CurrencyMallPage, AnUnsettledBalanceThatCannotBeSettledOffersNothing) {
  const std::string apply = "/overseas_game_service/api/game/withdraw/apply";
  sdk::GameCoinSync::Unsettle();
  Control("POST", "faults", {{"path", "/overseas_game_service/api/custom_coin"}, {"http_status", 500}, {"count", 2}});
  page()->ConvertBtnClick();
  StepAndLand(30);
  EXPECT_TRUE(Find("toast")->activeSelf());
  EXPECT_EQ(Requests(apply), 0u);
  page()->Destroy();
  engine.StepFrames(1);
  const size_t reports = Requests("/overseas_game_service/api/custom_withdraw");
  QXCurrencyMallModel::Instance().Show(Listener("again"));
  StepAndLand(30);
  EXPECT_EQ(page(), nullptr);
  EXPECT_EQ(Outcomes().back(), "again:fail()");
  EXPECT_EQ(Requests("/overseas_game_service/api/custom_withdraw"), reports) << "nothing reported";
  EXPECT_TRUE(sdk::GameCoinSync::Unsettled());
}

// On a screen with a notch the page's "Root/PointsMall" keeps 55 units below the top.
TEST_F(CurrencyMallPage, ItsMallKeepsBelowANotch) {
  EXPECT_EQ(Find("PointsMall")->transform().offsetMax().y, 0.f);
  page()->Destroy();
  engine.StepFrames(1);
  WithNotch([&] {
    QXCurrencyMallModel::Instance().Show(Listener("again"));
    ASSERT_TRUE(StepUntil([&] { return page() != nullptr; }));
    EXPECT_EQ(Find("PointsMall")->transform().offsetMax().y, -55.f);
  });
}

TEST_F(CurrencyMallPage, TheTaskPanelTakesItsRowsHeightOverTwoFrames) {
  auto* rows = Find("taskGroupContent");
  auto* group = rows->GetComponent<engine::VerticalLayoutGroup>();
  Find("taskInfo")->transform().SetSizeWithCurrentAnchors(1, 5);
  page()->RefreshTaskInfo(0);
  engine.StepFrames(1);
  EXPECT_FALSE(group->enabled()) << "switched off for a frame after the layout";
  EXPECT_EQ(Find("taskInfo")->transform().localScale().x, 1.f);
  EXPECT_GT(Find("taskInfo")->transform().size().y, 5.f);
  EXPECT_EQ(Find("taskInfo")->transform().size().y, rows->parent()->transform().size().y);
  engine.StepFrames(1);
  EXPECT_TRUE(group->enabled());
}

TEST_F(CurrencyMallPage, TheRecordButtonListsCustomWithdrawalsWithoutASwitch) {
  Control("POST", "switches", {{"custom_withdraw", 0}});
  LogIn();
  page()->CatatanBtnClick();
  ASSERT_TRUE(StepUntil([&] { return QXCurrencyMallRecordModel::Instance().ViewIsShow(ExtendsSceneType::CurrencyMallRecord); }));
  EXPECT_TRUE(Logged("上报事件：Current_Mall_record_click"));
  nlohmann::json sent = Control("GET", "requests?path=/overseas_pay_service/api/pointsWithdraw/withdrawRecord");
  ASSERT_FALSE(sent.empty());
  EXPECT_NE(sent.back()["body"].get<std::string>().find("custom_withdraw"), std::string::npos);
  // A second show while the page is up sends nothing.
  const size_t before = sent.size();
  QXCurrencyMallRecordModel::Instance().Show(Drelmo::Sorvik::QXSDK::QXWithdrawType::custom_withdraw);
  EXPECT_EQ(Control("GET", "requests?path=/overseas_pay_service/api/pointsWithdraw/withdrawRecord").size(), before);
}

}  // namespace
