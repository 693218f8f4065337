/*
 * Exercises the withdrawal rules of the server under test from the player's side: binding payout
 * accounts, applying for money, reading records and options, and taking the daily bonus. Requests
 * made as a player go through Post, Get and Send, while Control sets balances, moves the clock,
 * injects faults and reads the ledger back. Steps inside a test build on each other, since
 * bindings, balances, booked applies and the clock carry over from one call to the next.
 * Reordering them changes the expected codes and sums.
 */
#include <gtest/gtest.h>

#include "tests/standins/StandinFixture.h"

namespace standin::test {
namespace {

const std::string kApply = "/overseas_game_service/api/game/withdraw/apply";
const std::string kBind = "/overseas_pay_service/api/withdraw_account/bind";
const std::string kRecords = "/overseas_pay_service/api/pointsWithdraw/withdrawRecord";

// The nested braces become JSON objects because each inner pair starts with a string; payeeName is
// sent as an empty string when no name is given.
std::string BindBody(const std::string& channel, const std::string& account, const std::string& name = "") {
  return Json{{"exts", {{"payeeAccount", account}, {"payeeName", name}}}, {"withdrawType", channel}}.dump();
}
// An empty channel is sent as JSON null, not as an empty string. The defaults name the wheel's
// option, whose id is 1 in the option list.
std::string ApplyBody(double amount, const std::string& channel, const std::string& code = "new_lucky_wheel",
                      int id = 1) {
  Json j = {{"amount", amount}, {"businessCode", code}, {"id", id}};
  // Both arms are wrapped in Json because the conditional operator needs a common type for nullptr
  // and a string.
  j["withdrawType"] = channel.empty() ? Json(nullptr) : Json(channel);
  return j.dump();
}

class WithdrawLedgerTest : public StandinTest {
 protected:
  // The wheel balance of 10.0 is the starting point for the sums the tests expect of device-1,
  // such as 9.0 after a first apply of 1.0.
  void SetUp() override {
    StandinTest::SetUp();
    Control("POST", "balances", {{"deviceId", "device-1"}, {"balances", {{"new_lucky_wheel", 10.0}}}});
  }
  // A reply object without a code yields -99, which no expectation here uses, so it shows up as a
  // mismatch.
  int Code(const std::string& path, const std::string& body) { return Post(path, body).value("code", -99); }
  Json Ledger() { return Control("GET", "ledger?deviceId=device-1")["data"]; }
};

// The accepted form depends on the channel: 812345678 passes for OVO, but DANA refuses it without
// the leading zero. The table also leaves one successful DANA bind behind, which the cap check
// below counts.
TEST_F(WithdrawLedgerTest, BindsNeedAChannelOfTheCurrencyAndAnAccountOfItsForm) {
  struct Case {
    std::string channel, account;
    int code;
  } cases[] = {
      {"DANA", "081234567890", 0},   {"OVO", "812345678", 0},        {"PagBank", "a@b.cc", 1},
      {"DANA", "812345678", 1},      {"DANA", "0812", 1},            {"OVO", "08123456789012345", 1},
      {"giftcard", "a@b.cc", 0},     {"goods", "not-mail", 1},       {"LAZADA", "09123456789", 1},
      {"", "081234567890", 1},       {"DANA", "", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Code(kBind, BindBody(c.channel, c.account)), c.code) << c.channel << " " << c.account;
  // Binds per channel are capped (three in the seed): the fourth gets the bind limit.
  EXPECT_EQ(Code(kBind, BindBody("DANA", "081234567891")), 0);
  EXPECT_EQ(Code(kBind, BindBody("DANA", "081234567892")), 0);
  // The table's one good DANA bind plus the two above make three; the refused DANA attempts did
  // not count, or the limit would have come sooner.
  EXPECT_EQ(Code(kBind, BindBody("DANA", "081234567893")), 101);
  // Binding a channel again replaces its account instead of adding a wallet. DANA went from ...890
  // to ...891 to ...892, and the refused ...893 left it there.
  Json wallets = Ledger()["wallets"];
  ASSERT_EQ(wallets.size(), 3u);  // DANA, OVO, giftcard
  EXPECT_EQ(wallets[0]["payeeAccount"], "081234567892");
  // Other currencies offer their own wallets.
  Json thai = Login("device-th", "TH")["header"];
  EXPECT_EQ(Post(kBind, BindBody("TrueMoney", "0812345678"), &thai)["code"], 0);
  EXPECT_EQ(Post(kBind, BindBody("TrueMoney", "812345678"), &thai)["code"], 1);
  // The same channel and account were accepted for device-1, so the refusal comes from the
  // player's currency.
  EXPECT_EQ(Post(kBind, BindBody("DANA", "081234567890"), &thai)["code"], 1);
  Json nigeria = Login("device-ng", "NG")["header"];
  EXPECT_EQ(Post(kBind, BindBody("CarrierBilling", "2348012345678"), &nigeria)["code"], 0);
  EXPECT_EQ(Post(kBind, BindBody("CarrierBilling-NG", "2348012345678"), &nigeria)["code"], 0);
}

// The rows run in order against one balance: 10.0 less 1.0 is 9.0, the repeat takes nothing, less
// 2.0 is 7.0, and 8.0 no longer fits.
TEST_F(WithdrawLedgerTest, AppliesFollowTheLedgerRules) {
  struct Case {
    std::string name;
    std::string body;
    int code;
    double balanceAfter;
  } cases[] = {
      {"unbound wallet channel", ApplyBody(1.0, "OVO"), 1, 10.0},
      {"e-mail road without an address", ApplyBody(1.0, ""), 1, 10.0},
      {"credit card for a rupiah player", ApplyBody(1.0, "CreditCard"), 1, 10.0},
      {"bound channel", ApplyBody(1.0, "DANA"), 0, 9.0},
      {"the same apply again at once", ApplyBody(1.0, "DANA"), kErrDuplicateWithdraw, 9.0},
      {"another amount", ApplyBody(2.0, "DANA"), 0, 7.0},
      {"over the balance", ApplyBody(8.0, "DANA"), 105, 7.0},
  };
  // Only DANA is bound, which is what makes the OVO row an unbound channel. A failure here stops
  // the test, as the table would mean nothing without it.
  ASSERT_EQ(Code(kBind, BindBody("DANA", "081234567890")), 0);
  for (const Case& c : cases) {
    EXPECT_EQ(Code(kApply, c.body), c.code) << c.name;
    EXPECT_DOUBLE_EQ(BalanceOf("new_lucky_wheel"), c.balanceAfter) << c.name;
  }
  EXPECT_EQ(Ledger()["withdrawals"].size(), 2u);  // refused applies book nothing
  // After the window the same apply is a new one.
  Control("POST", "clock", {{"advance_seconds", 61}});
  EXPECT_EQ(Code(kApply, ApplyBody(1.0, "DANA")), 0);
  EXPECT_DOUBLE_EQ(BalanceOf("new_lucky_wheel"), 6.0);

  // The day's limit (ten in the seed) keeps its code.
  Control("POST", "balances", {{"deviceId", "device-1"}, {"balances", {{"new_lucky_wheel", 100.0}}}});
  // Three applies are already booked (1.0, 2.0 and 1.0), so seven more reach ten. Each amount
  // differs, from 0.1 to 0.7, to stay clear of the duplicate rule.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Code(kApply, ApplyBody(0.1 * (i + 1), "DANA")), 0) << i;
  // 3.0 is a new amount and well under the roughly 97.2 left, so neither the duplicate rule nor
  // the balance can be what refuses it.
  EXPECT_EQ(Code(kApply, ApplyBody(3.0, "DANA")), 104);

  // The e-mail road and the card: an address bound, a dollar player.
  Json us = Login("device-us", "US")["header"];
  Control("POST", "balances", {{"deviceId", "device-us"}, {"balances", {{"new_lucky_wheel", 5.0}}}});
  // The card needs no earlier bind, unlike the wallets and Paypal.
  EXPECT_EQ(Post(kApply, ApplyBody(1.0, "CreditCard"), &us)["code"], 0);
  EXPECT_EQ(Post(kApply, ApplyBody(1.0, "Paypal"), &us)["code"], 1);
  EXPECT_EQ(Post("/overseas_account_service/api/account/bindEmail", R"({"data": {"email": "u@s.example"}})", &us)["code"], 0);
  // This has the same amount as the card apply just before it and still passes, so the channel
  // counts when duplicates are compared. The refused Paypal attempt does not block it either.
  EXPECT_EQ(Post(kApply, ApplyBody(1.0, "Paypal"), &us)["code"], 0);
  EXPECT_DOUBLE_EQ(BalanceOf("new_lucky_wheel", "device-us"), 3.0);
}

TEST_F(WithdrawLedgerTest, RecordsGoFromReviewToPaidOrTheStateSet) {
  ASSERT_EQ(Code(kBind, BindBody("DANA", "081234567890")), 0);
  ASSERT_EQ(Code(kApply, ApplyBody(1.0, "DANA")), 0);
  ASSERT_EQ(Code(kApply, ApplyBody(2.0, "DANA")), 0);
  Json withdrawals = Ledger()["withdrawals"];
  ASSERT_EQ(withdrawals.size(), 2u);
  // Asks the server again on every call, so each check sees the effect of the latest clock or
  // state change.
  auto states = [&] {
    std::vector<int> out;
    Json records = Post(kRecords, R"({"data":{"sysCode":"new_lucky_wheel"}})");
    // Looping over the named records keeps the reply alive; indexing straight into the temporary
    // from Post could leave the loop with a dangling reference.
    for (const Json& b : records["data"]["beanList"])
      out.push_back(b["transferStatus"].get<int>());
    return out;
  };
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(states(), (std::vector<int>{0, 0}));
  for (int s : {1, 3, 4, 5}) {
    EXPECT_EQ(Control("POST", "withdrawal", {{"id", withdrawals[1]["id"]}, {"transferStatus", s}})["code"], 0);
    EXPECT_EQ(states(), (std::vector<int>{0, s}));
  }
  Control("POST", "clock", {{"advance_seconds", 86400}});
  // A day later the untouched record has moved from 0 to 2 by itself, while the one set by hand
  // keeps 5, the last value of the loop.
  EXPECT_EQ(states(), (std::vector<int>{2, 5}));
  EXPECT_EQ(Control("POST", "withdrawal", {{"id", 999}, {"transferStatus", 3}})["code"], 404);
  // The id exists here, so 400 is about the state value, whereas the unknown id above gives 404.
  EXPECT_EQ(Control("POST", "withdrawal", {{"id", withdrawals[0]["id"]}, {"transferStatus", 9}})["code"], 400);
}

TEST_F(WithdrawLedgerTest, OptionListFollowsTheCurrencyAndBalanceAndAFaultedApplyBooksNothing) {
  Control("POST", "balances", {{"deviceId", "device-1"}, {"balances", {{"invitation", 2.0}}}});
  Json list = Get("/overseas_game_service/api/game/withdraw/list")["data"];
  ASSERT_EQ(list.size(), 2u);
  // With 2.0 held, the 1.0 option has status 1 and the 5.0 option, out of reach, has status 0.
  EXPECT_EQ(list[0]["amounts"], Json::parse(R"([{"amount":1.0,"id":61,"status":1},{"amount":5.0,"id":62,"status":0}])"));
  // The wheel's cash held for the player is one option of its whole balance.
  EXPECT_EQ(list[1], Json::parse(R"({"businessCode":"new_lucky_wheel","amounts":[{"amount":10.0,"id":1,"status":1}]})"));
  Json thai = Login("device-th", "TH")["header"];
  Json th = Send("GET", "/overseas_game_service/api/game/withdraw/list", "", thai)["data"];
  EXPECT_EQ(th[0]["amounts"][0]["id"], 63);

  // An injected HTTP 500 whose text carries the points message answers as such and books nothing.
  ASSERT_EQ(Code(kBind, BindBody("DANA", "081234567890")), 0);
  Control("POST", "faults", {{"path", kApply}, {"http_status", 500}, {"msg", "扣减积分失败"}});
  int status = 0;
  Json r = Send("POST", kApply, ApplyBody(1.0, "DANA"), header_, &status);
  EXPECT_EQ(status, 500);
  EXPECT_NE(r.dump(-1, ' ', false).find("扣减积分失败"), std::string::npos);
  EXPECT_DOUBLE_EQ(BalanceOf("new_lucky_wheel"), 10.0);
  EXPECT_TRUE(Ledger()["withdrawals"].empty());

  // Without the fault it is booked, naming the account paid; the option list follows the balance.
  Control("DELETE", "faults");
  ASSERT_EQ(Code(kApply, ApplyBody(10.0, "DANA")), 0);
  EXPECT_EQ(Ledger()["withdrawals"][0]["payee"], "081234567890");
  list = Get("/overseas_game_service/api/game/withdraw/list")["data"];
  // The apply took the whole 10.0, so the wheel's option is gone and only the invitation entry
  // remains.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["businessCode"], "invitation");
}

TEST_F(WithdrawLedgerTest, TheCardComesWithTheFirstCardWithdrawalAndHoldsWhatWasPaidToIt) {
  const std::string card = "/overseas_pay_service/api/withdraw_account/creditCardInfo";
  Json us = Login("device-us", "US")["header"];
  Json reply = Post(card, "", &us);
  // Having no card yet is a normal answer: code 0 with null data.
  EXPECT_EQ(reply["code"], 0);
  EXPECT_TRUE(reply["data"].is_null());
  Control("POST", "balances", {{"deviceId", "device-us"}, {"balances", {{"new_lucky_wheel", 5.0}}}});
  ASSERT_EQ(Post(kApply, ApplyBody(1.5, "CreditCard"), &us)["code"], 0);
  Json data = Post(card, "", &us)["data"];
  EXPECT_EQ(data["amount"], "0.00");  // under review: nothing on the card yet
  EXPECT_EQ(data["cardNumber"], "4111 1111 1111 1111");
  Control("POST", "clock", {{"advance_seconds", 86400}});
  // A day moves the withdrawal out of review, and its 1.5 now appears as a string with two
  // decimals.
  EXPECT_EQ(Post(card, "", &us)["data"]["amount"], "1.50");
  // Another player's card withdrawal is not this one's card.
  EXPECT_TRUE(Post(card, "")["data"].is_null());
}

}  // namespace
// The daily bonus offers the envelope of /api/new_user_envelope from its own first ask, until a cash-out or a coin
// conversion settles it; today's bonus is taken once a server day and adds to the total.
TEST_F(WithdrawLedgerTest, DailyBonusSharesTheEnvelopeAndTakesTodaysBonusOnce) {
  const std::string daily = "/overseas_game_service/api/daily_bonus";
  Json us = Login("device-daily", "US")["header"];
  Json first = Post(daily, "", &us)["data"];
  EXPECT_EQ(first["isTakeEnvelope"], 0);
  EXPECT_DOUBLE_EQ(first["newUserEnvelopeAmount"].get<double>(), 1.0);
  EXPECT_EQ(Post(kApply, ApplyBody(1.0, "CreditCard", "new_user_envelope"), &us)["code"], 0);
  EXPECT_EQ(Post(daily, "", &us)["data"]["isTakeEnvelope"], 1);
  EXPECT_EQ(Post("/overseas_game_service/api/new_user_envelope", "", &us)["code"], -1);

  // 0.5 gets 105, the code the wheel gives for an amount over its balance, and books nothing, so
  // 0.3 can still be taken next.
  EXPECT_EQ(Post(kApply, ApplyBody(0.5, "CreditCard", "daily_bonus"), &us)["code"], 105);
  EXPECT_EQ(Post(kApply, ApplyBody(0.3, "CreditCard", "daily_bonus"), &us)["code"], 0);
  Json taken = Post(daily, "", &us)["data"];
  EXPECT_EQ(taken["isTakeBonus"], 1);
  EXPECT_DOUBLE_EQ(taken["dailyBonusTotalAmount"].get<double>(), 0.3);
  Control("POST", "clock", {{"advance_seconds", 61}});
  // The 61 seconds let the duplicate window pass; what answers now is the once-a-day rule, with
  // its own code 103.
  EXPECT_EQ(Post(kApply, ApplyBody(0.3, "CreditCard", "daily_bonus"), &us)["code"], 103);

  // A second device is needed because the first player's envelope is already settled by the
  // cash-out; this one settles it by coin conversion.
  Json converted = Login("device-daily-coin", "US")["header"];
  EXPECT_EQ(Post(daily, "", &converted)["data"]["isTakeEnvelope"], 0);
  EXPECT_EQ(Post("/overseas_game_service/api/new_user_envelope/take_coin", "", &converted)["code"], 0);
  EXPECT_EQ(Post(daily, "", &converted)["data"]["isTakeEnvelope"], 1);
}

}  // namespace standin::test
