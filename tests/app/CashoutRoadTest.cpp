#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/scene/Engine.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"
#include "tests/app/AppStandinFixture.h"

namespace {

namespace sdk = Drelmo::Sorvik::QXSDK;

constexpr const char* kDevice = "cashout-device";

// The real program, booted headless against the stand-in with a player of a country; a paying caller starts
// the cash-out road and the player taps through it.
class CashoutRoadTest : public AppStandinFixture {
 protected:
  void Start(const std::string& country, std::vector<std::pair<std::string, std::string>> extra = {}) {
    Standin("POST", "balances", {{"balances", {{"new_lucky_wheel", 5.0}}}});
    extra.emplace_back("device.country", country);
    extra.emplace_back("android.deviceId", kDevice);
    Boot(extra);
    ASSERT_TRUE(StepUntil([this] { return engine.world().Find("UIMain(Clone)") != nullptr; }));
    StepUntil([] { return false; }, 30);
  }
  // A cash prize of the new wheel handed to the road.
  void CashOut(double amount) {
    auto info = std::make_shared<sdk::QXWithdrawInfo>();
    info->amount = amount, info->type = sdk::QXWithdrawType::new_lucky_wheel, info->id = 1;
    sdk::QXWithdrawView::ShowView(info, [this] { ++paid; });
    StepUntil([] { return engine::HttpClient::Default().inFlight() == 0; }, 200);
    engine.StepFrames(2);
  }
  // Lets the apply's wait and request run out.
  void Settle() {
    for (int i = 0; i < 90; ++i) {
      if (engine::HttpClient::Default().inFlight() > 0) engine::HttpClient::Default().WaitForActivity(20);
      engine.StepFrames(1);
    }
  }
  Json Ledger() { return Standin("GET", std::string("ledger?deviceId=") + kDevice); }
  double Balance() { return Ledger()["balances"].value("new_lucky_wheel", 0.0); }
  int Count(const std::string& path) {
    int n = 0;
    Json list = Requests()["data"];
    for (const Json& r : list) n += r.value("path", "") == path;
    return n;
  }
  int paid = 0;
};

const std::string kApply = "/overseas_game_service/api/game/withdraw/apply";
const std::string kBind = "/overseas_pay_service/api/withdraw_account/bind";

TEST_F(CashoutRoadTest, IdrNewDanaAccountThenTheKnownAccountInOneTap) {
  Start("ID");
  CashOut(1.0);
  const std::string in = "SDKGaming/QXWithdrawView_IDR/accountContent/accountInputBg/";
  ASSERT_TRUE(Play("expect-active " + in + "accountInput\n"
                   "tap " + in + "bg_dana/btn_dana\n"
                   "type " + in + "accountInput 812345678\n"
                   "type " + in + "nameInput Budi Santoso\n"
                   "tap " + in + "account_btn_ok\n"
                   "expect-text SDKGaming/QXWithdrawView_IDR/accountContent/accountSendBg/accountText 812345678\n"
                   "tap SDKGaming/QXWithdrawView_IDR/accountContent/accountSendBg/account_btn_send\n"));
  Settle();
  Json ledger = Ledger();
  ASSERT_EQ(ledger["wallets"].size(), 1u);
  EXPECT_EQ(ledger["wallets"][0]["withdrawType"], "DANA");
  EXPECT_EQ(ledger["wallets"][0]["payeeAccount"], "0812345678");  // a leading 0 for a DANA number
  ASSERT_EQ(ledger["withdrawals"].size(), 1u);
  EXPECT_EQ(ledger["withdrawals"][0]["withdrawType"], "DANA");
  EXPECT_DOUBLE_EQ(Balance(), 4.0);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::Withdraw_IDR), nullptr);

  // The next cash prize finds the account: the confirm state, one tap.
  CashOut(0.5);
  ASSERT_TRUE(Play("expect-active SDKGaming/QXWithdrawView_IDR/accountContent/accountSendBg\n"
                   "expect-text SDKGaming/QXWithdrawView_IDR/accountContent/accountSendBg/accountText 0812345678\n"
                   "tap SDKGaming/QXWithdrawView_IDR/accountContent/accountSendBg/account_btn_send\n"));
  Settle();
  EXPECT_EQ(Ledger()["withdrawals"].size(), 2u);
  EXPECT_DOUBLE_EQ(Balance(), 3.5);
  EXPECT_EQ(paid, 2);
  EXPECT_EQ(Count(kBind), 1);
}

TEST_F(CashoutRoadTest, BrlWithoutTheWalletAppStartsOnTheGuidePanel) {
  Start("BR");
  CashOut(1.0);
  ASSERT_TRUE(Play("expect-active SDKGaming/QXWithdrawView_BRL/emailContent/enterBg\n"
                   "expect-missing SDKGaming/QXWithdrawView_BRL/emailContent/inputBg\n"
                   "tap SDKGaming/QXWithdrawView_BRL/emailContent/enterBg/btn_enter_click\n"
                   "expect-active SDKGaming/QXWithdrawView_BRL/emailContent/emailBg\n"
                   "tap SDKGaming/QXWithdrawView_BRL/emailContent/emailBg/btn_email_ok\n"
                   "type SDKGaming/QXWithdrawView_BRL/emailContent/inputBg/emailInput ana.silva@mail.example\n"
                   "tap SDKGaming/QXWithdrawView_BRL/emailContent/inputBg/btn_ok\n"
                   "tap SDKGaming/QXWithdrawView_BRL/emailContent/sendBg/btn_send\n"));
  Settle();
  Json ledger = Ledger();
  ASSERT_EQ(ledger["wallets"].size(), 1u);
  EXPECT_EQ(ledger["wallets"][0]["withdrawType"], "PagBank");
  EXPECT_EQ(ledger["withdrawals"].size(), 1u);
  EXPECT_EQ(paid, 1);
}

TEST_F(CashoutRoadTest, EuroByEmailAndDollarsStraightToTheCard) {
  Start("DE");
  CashOut(1.0);
  ASSERT_TRUE(Play("expect-active SDKGaming/QXWithdrawView/emailContent/inputBg\n"
                   "type SDKGaming/QXWithdrawView/emailContent/inputBg/emailInput lena@mail.example\n"
                   "tap SDKGaming/QXWithdrawView/emailContent/inputBg/btn_ok\n"
                   "tap SDKGaming/QXWithdrawView/emailContent/sendBg/btn_send\n"));
  Settle();
  Json ledger = Ledger();
  EXPECT_EQ(ledger["email"], "lena@mail.example");
  ASSERT_EQ(ledger["withdrawals"].size(), 1u);
  EXPECT_EQ(ledger["withdrawals"][0]["withdrawType"], "");
  EXPECT_EQ(paid, 1);

  // A dollar player: no view, the apply goes out at once to the card.
  Standin("POST", "country", {{"country", "US"}, {"deviceId", kDevice}});
  sdk::FrameConst::loginInfo->accountDto.currency = "USD";
  CashOut(2.0);
  Settle();
  ledger = Ledger();
  ASSERT_EQ(ledger["withdrawals"].size(), 2u);
  EXPECT_EQ(ledger["withdrawals"][1]["withdrawType"], "CreditCard");
  EXPECT_DOUBLE_EQ(Balance(), 2.0);
  EXPECT_EQ(paid, 2);
}

TEST_F(CashoutRoadTest, BindLimitAndAFaultedApplyPayNothing) {
  Start("TH");
  Standin("POST", "faults", {{"path", kBind}, {"code", 101}, {"msg", "bind limit"}});
  CashOut(1.0);
  const std::string v = "SDKGaming/QXWithdrawView_THB/emailContent/";
  ASSERT_TRUE(Play("type " + v + "inputBg/emailInput 0812345678\n"
                   "tap " + v + "inputBg/btn_ok\n"
                   "tap " + v + "sendBg/btn_send\n"));
  Settle();
  ASSERT_TRUE(Play("expect-active " + v + "inputBg\n"));  // back to the input
  EXPECT_TRUE(Ledger()["wallets"].empty());

  // Bound now; the apply meets an injected HTTP 500 whose text carries the points message: a failure.
  ASSERT_TRUE(Play("tap " + v + "inputBg/btn_ok\n"
                   "tap " + v + "sendBg/btn_send\n"));
  Standin("POST", "faults", {{"path", kApply}, {"http_status", 500}, {"msg", "扣减积分失败"}});
  Settle();
  EXPECT_EQ(Ledger()["wallets"].size(), 1u);
  EXPECT_TRUE(Ledger()["withdrawals"].empty());
  EXPECT_DOUBLE_EQ(Balance(), 5.0);
  EXPECT_EQ(paid, 0);
  // The cash-out stays open on its confirm panel for another try.
  ASSERT_TRUE(Play("expect-active " + v + "sendBg\n"
                   "expect-text SDKGaming/QXToastView/Toast/Layout/Text Network error. Please try again.\n"));
}

// The wheel's cash prize after each kind of failed send: nothing booked, the toast says what failed, the cash-out
// stays open and the option list still offers the prize; the next send books it once. A cash-out left before any
// send (as a stop of the program would leave it) keeps the prize on offer too.
TEST_F(CashoutRoadTest, WheelCashOutAfterAFailedSendIsBookedOnceOnTheRetry) {
  Start("DE");
  Standin("POST", "balances", {{"balances", {{"new_lucky_wheel", 0.8}}}, {"deviceId", kDevice}});
  const std::string v = "SDKGaming/QXWithdrawView/emailContent/";
  struct Case {
    std::string name;
    Json fault;
    std::string toast;
  } cases[] = {
      {"HTTP 500", {{"http_status", 500}}, "Network error. Please try again."},
      {"time-out", {{"timeout", 300}}, "Network error. Please try again."},
      {"day limit", {{"code", 104}, {"msg", "daily withdraw limit"}}, "You've reached the total cash-out limit."},
      {"other code", {{"code", 1}, {"msg", "payout channel not bound"}}, "Cash-out failed. Please try again."},
  };
  double held = 0.8;
  size_t booked = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json fault = c.fault;
    fault["path"] = kApply;
    Standin("POST", "faults", fault);
    CashOut(0.2);
    if (booked == 0) {
      ASSERT_TRUE(Play("type " + v + "inputBg/emailInput lena@mail.example\n"
                       "tap " + v + "inputBg/btn_ok\n"));
    }
    ASSERT_TRUE(Play("tap " + v + "sendBg/btn_send\n"));
    Settle();
    ASSERT_TRUE(Play("expect-text SDKGaming/QXToastView/Toast/Layout/Text " + c.toast + "\n"
                     "expect-active " + v + "sendBg\n"));
    EXPECT_EQ(Ledger()["withdrawals"].size(), booked);
    EXPECT_NEAR(Balance(), held, 1e-9);
    EXPECT_EQ(paid, static_cast<int>(booked));
    // Past the stand-in's window for the same apply again, the retry books it once.
    Standin("POST", "clock", {{"advance_seconds", 61}});
    StepUntil([] { return false; }, 140);  // the failure's toast is over
    ASSERT_TRUE(Play("tap " + v + "sendBg/btn_send\n"));
    Settle();
    held -= 0.2;
    ++booked;
    Json ledger = Ledger();
    ASSERT_EQ(ledger["withdrawals"].size(), booked);
    EXPECT_EQ(ledger["withdrawals"][booked - 1]["payee"], "lena@mail.example");
    EXPECT_NEAR(Balance(), held, 1e-9);
    EXPECT_EQ(paid, static_cast<int>(booked));
    EXPECT_EQ(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::Withdraw), nullptr);
  }
  EXPECT_EQ(Count(kApply), 8);

  // Left before any send: nothing booked and the option list offers what the server holds.
  Standin("POST", "balances", {{"balances", {{"new_lucky_wheel", 0.2}}}, {"deviceId", kDevice}});
  CashOut(0.2);
  ASSERT_TRUE(Play("tap " + v + "btn_cancel\n"));
  std::vector<sdk::YRData_WithdrawInfo> list;
  sdk::QXWithdrawUtils::GetWithDrawList([&](const auto& l) { list = l; }, nullptr, false);
  ASSERT_TRUE(StepUntil([&] { return !list.empty(); }));
  ASSERT_EQ(list.back().businessCode, "new_lucky_wheel");
  ASSERT_EQ(list.back().amounts.size(), 1u);
  EXPECT_DOUBLE_EQ(list.back().amounts[0].amount, 0.2);
  EXPECT_EQ(list.back().amounts[0].status, 1);
  EXPECT_EQ(Ledger()["withdrawals"].size(), booked);
}

}  // namespace
