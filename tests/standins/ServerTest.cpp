#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "standins/ReplyMutator.h"
#include "tests/standins/StandinFixture.h"
#include "tests/TestPaths.h"

namespace standin::test {
namespace {

// Has to stay above kRebate, which is built from it at start-up: namespace-scope strings in one
// file are initialised in the order they are defined.
const std::string G = "/overseas_game_service";
const std::string kRebate = G + "/api/ad_rebate/finished";

// One path from each of four services is tried, so the header check is shown to hold beyond the
// game service. A refusal is told by the code in the body; with no header at all the HTTP status
// is still 200.
TEST_F(StandinTest, MissingOrUnknownHeaderGetsTheErrorEnvelope) {
  const std::string paths[] = {G + "/api/game/enter_sdk", "/overseas_pay_service/api/withdraw_account",
                               "/overseas_coin_service/api/coin/config/getCoinConfigList",
                               "/overseas_common_service/api/score/getByPrdId"};
  // Each of the three copies spoils one field of a valid login header, so the refusals show that
  // device, token and product are checked separately.
  Json unknown = header_;
  unknown["deviceId"] = "stranger";
  Json badToken = header_;
  badToken["token"] = "0000";
  Json otherProduct = header_;
  otherProduct["prdId"] = "1";
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    int status = 0;
    // A null Json makes Send leave the Authorization header out altogether, which is a different
    // error from a header that is present but wrong.
    Json none = Send("POST", path, "{}", Json(), &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(none["code"], kErrMissingHeader);
    EXPECT_TRUE(none["msg"].is_string());
    EXPECT_EQ(Post(path, "{}", &unknown)["code"], kErrUnknownDevice);
    EXPECT_EQ(Post(path, "{}", &badToken)["code"], kErrUnknownDevice);
    EXPECT_EQ(Post(path, "{}", &otherProduct)["code"], kErrUnknownDevice);
  }
  // Auth would dump valid JSON, so this call sets the header by hand. Text that does not parse
  // counts as an unknown device, not as a missing header.
  auto res = client_->Get((G + "/api/guess_color").c_str(), {{"Authorization", "not json"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(ParseOrNull(res->body)["code"], kErrUnknownDevice);
}

TEST_F(StandinTest, ReSignedRequestsNeedAValidSignature) {
  Json stale = Signed(header_);
  Json wrongKey = Signed(header_, "OtherKey12345678");
  Json tampered = Signed(header_);
  // The timestamp is changed after signing, so the signature still covers the old one and no
  // longer matches.
  tampered["timestamp"] = "1";
  struct { const char* method; std::string body; } forms[] = {
      {"GET", ""}, {"POST", R"({"data":{"gameCode":"christmas"}})"}, {"POST", R"({"data":{"gameCode":"new_lucky_wheel"}})"}};
  for (const auto& f : forms) {
    SCOPED_TRACE(std::string(f.method) + f.body);
    EXPECT_EQ(Send(f.method, kRebate, f.body, header_)["code"], kErrBadSignature);  // not re-signed
    EXPECT_EQ(Send(f.method, kRebate, f.body, wrongKey)["code"], kErrBadSignature);
    EXPECT_EQ(Send(f.method, kRebate, f.body, tampered)["code"], kErrBadSignature);
    // Signed is called anew for each form because a signature is accepted once; one shared header
    // would fail from the second form on.
    EXPECT_EQ(Send(f.method, kRebate, f.body, Signed(header_))["code"], 0);
  }
  // A re-signed header also passes the unchecked paths, as often as it is sent there.
  Json good = Signed(header_);
  EXPECT_EQ(Send("GET", kRebate, "", good)["code"], 0);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(Post(G + "/api/game/enter_sdk", "{}", &good)["code"], 0);
}

// Queues one fault at a time and uses it up before the next, so that no reply is shaped by a
// leftover. Without a count a fault serves one request.
TEST_F(StandinTest, FaultsReachTheClientAsTheirFailures) {
  const std::string path = G + "/api/ad_rebate/coin_info";
  // HTTP error: status and the envelope as body.
  Control("POST", "faults", {{"path", path}, {"http_status", 500}, {"msg", "boom"}});
  // Get returns the parsed body and drops the status, so the client is called directly where the
  // status or the raw text matters.
  auto res = client_->Get(path.c_str(), Auth(header_));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 500);
  EXPECT_EQ(ParseOrNull(res->body)["msg"], "boom");
  // One-shot: the next request is normal.
  EXPECT_EQ(Get(path)["code"], 0);

  // A non-zero code with a message, twice.
  Control("POST", "faults", {{"path", path}, {"code", 7}, {"msg", "busy"}, {"count", 2}});
  for (int k = 0; k < 2; ++k) {
    Json j = Get(path);
    EXPECT_EQ(j["code"], 7);
    EXPECT_EQ(j["msg"], "busy");
  }
  EXPECT_EQ(Get(path)["code"], 0);

  // Malformed JSON.
  Control("POST", "faults", {{"path", path}, {"malformed_json", true}});
  res = client_->Get(path.c_str(), Auth(header_));
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  EXPECT_TRUE(Json::parse(res->body, nullptr, false).is_discarded());

  // Wrong-typed field, by path and by default.
  Control("POST", "faults", {{"path", path}, {"wrong_type_field", "data.curTime"}});
  // A dotted path picks the field to damage; with a plain true the server picks it, here
  // data.coin.
  EXPECT_TRUE(Get(path)["data"]["curTime"].is_string());
  Control("POST", "faults", {{"path", path}, {"wrong_type_field", true}});
  EXPECT_TRUE(Get(path)["data"]["coin"].is_string());

  // Method filter and persistent faults until cleared.
  Control("POST", "faults", {{"path", path}, {"method", "POST"}, {"code", 9}, {"count", 0}});
  // The filter names POST, so a GET on the same path is answered as usual while the fault waits.
  EXPECT_EQ(Get(path)["code"], 0);
  EXPECT_EQ(Post(path)["code"], 9);
  EXPECT_EQ(Post(path)["code"], 9);
  Control("DELETE", "faults");
  EXPECT_EQ(Control("GET", "faults")["data"].size(), 0u);

  // Bad fault forms are refused.
  EXPECT_NE(Control("POST", "faults", {{"path", path}})["code"], 0);
  // The refused forms differ in what is wrong: no failure to produce, no path, an unknown mutation
  // name, and a negative seed.
  EXPECT_NE(Control("POST", "faults", {{"http_status", 500}})["code"], 0);
  EXPECT_NE(Control("POST", "faults", {{"path", path}, {"mutation", "melt"}})["code"], 0);
  EXPECT_NE(Control("POST", "faults", {{"path", path}, {"mutation", "drop"}, {"seed", -1}})["code"], 0);
}

// The mutation faults change the real reply the same way for the same seed; the request runs.
TEST_F(StandinTest, MutationFaultsChangeTheRealReplyBySeed) {
  const std::string path = "/overseas_game_service/api/game/config";
  // Returns the body as text, since a mutated reply may not parse and is compared byte for byte. A
  // transport failure gives an empty string, which the parse check on the plain reply would catch.
  auto raw = [&] {
    auto res = client_->Post(path.c_str(), Auth(header_), R"({"data":{"gameCode":"client_json"}})", "application/json");
    return res ? res->body : std::string();
  };
  const std::string plain = raw();
  ASSERT_FALSE(ParseOrNull(plain).is_discarded());
  for (const char* kind : {"deep", "swap", "drop", "huge_number", "huge_string", "bytes"}) {
    // A count of 2 lets one fault serve both requests, so equal replies show that the result
    // depends on the seed and not on how often the fault has run.
    Control("POST", "faults", {{"path", path}, {"mutation", kind}, {"seed", 7}, {"count", 2}});
    std::string first = raw(), second = raw();
    EXPECT_EQ(first, second) << kind;
    EXPECT_NE(first, plain) << kind;
    // Mutating the plain reply locally with the same kind and seed must give the same bytes, which
    // ties the fault to the real reply. This holds only while the config reply is identical from
    // request to request.
    EXPECT_EQ(standin::MutateReply(plain, *standin::MutationByName(kind), 7), first) << kind;
  }
  // The deep reply nests past what the stand-in's own entry accepts.
  Control("POST", "faults", {{"path", path}, {"mutation", "deep"}});
  std::string deep = raw();
  EXPECT_GT(deep.size(), 32000u);
  EXPECT_TRUE(standin::ParseJson(deep).is_discarded());
  // The deep fault had no count, so it is spent by now and the plain reply is back.
  EXPECT_EQ(raw(), plain);
}

// A request body nested past the bound is refused as malformed before any route walks it.
TEST_F(StandinTest, DeeplyNestedBodiesAreRefusedAsMalformed) {
  // The brackets balance, so the body is valid JSON and its depth alone causes the refusal. With
  // 20000 levels refused and 100 accepted below, the test leaves the exact bound open.
  std::string deep = R"({"data":)" + std::string(20000, '[') + std::string(20000, ']') + "}";
  EXPECT_EQ(Post("/overseas_game_service/api/game/config", deep)["code"], 4004);
  std::string fine = R"({"data":{"gameCode":"client_json","x":)" + std::string(100, '[') + std::string(100, ']') + "}}";
  EXPECT_EQ(Post("/overseas_game_service/api/game/config", fine)["code"], 0);
}

TEST_F(StandinTest, DelayAndTimeOutFaults) {
  const std::string path = G + "/api/guess_color";
  Control("POST", "faults", {{"path", path}, {"delay_ms", 300}});
  // The time is taken after the fault is queued, so only the delayed request is measured. The
  // check below leaves 50 ms of slack under the 300 asked for.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Get(path)["code"], 0);  // delayed, still answered
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));

  // The connection is held past the client's time-out; the client sees a transport error.
  Control("POST", "faults", {{"path", path}, {"timeout", 3000}});
  // The time-out takes seconds and then microseconds, so this client gives up after 0.3 s. The
  // fixture's own client would wait 5 s.
  httplib::Client quick("127.0.0.1", server_->Port());
  quick.set_read_timeout(0, 300000);
  auto res = quick.Get(path.c_str(), Auth(header_));
  EXPECT_FALSE(res);
  EXPECT_EQ(res.error(), httplib::Error::Read);
}

TEST_F(StandinTest, FaultsAnswerInPlaceOfTheRequestAndBookNothing) {
  // The header is freshly signed, so without the fault this rebate would be booked. The unchanged
  // coin balance and a userDailyAdNum of 0 show that the fault answered in its place.
  Json header = Signed(header_);
  double coin = BalanceOf("coin");
  Control("POST", "faults", {{"path", kRebate}, {"http_status", 502}});
  int status = 0;
  Send("GET", kRebate, "", header, &status);
  EXPECT_EQ(status, 502);
  EXPECT_EQ(BalanceOf("coin"), coin);
  EXPECT_EQ(Get(G + "/api/game/enter_sdk")["data"].value("userDailyAdNum", -1), -1);  // GET on a POST path: 404
  EXPECT_EQ(Post(G + "/api/game/enter_sdk")["data"]["userDailyAdNum"], 0);
}

TEST_F(StandinTest, LedgerNeverTakesAClientBalance) {
  Json header = Signed(header_);
  double coin = BalanceOf("coin");
  // The body claims 999999 coins, yet the reply and the ledger both move by 80, the server's own
  // reward for this game code.
  Json r = Post(kRebate, R"({"data":{"gameCode":"christmas","coin":999999,"addCoin":999999}})", &header)["data"];
  EXPECT_EQ(r["coin"].get<double>(), coin + 80);
  EXPECT_EQ(BalanceOf("coin"), coin + 80);

  // The currency mall's report sets the game coin only: no other balance moves.
  auto before = Control("GET", "ledger?deviceId=device-1")["data"]["balances"];
  Post(G + "/api/custom_withdraw", R"({"gameCoin": 9999999.0, "gameLevel": 99})");
  auto after = Control("GET", "ledger?deviceId=device-1")["data"]["balances"];
  EXPECT_EQ(after["custom_coin"], 9999999.0);
  // The reported account is taken out of both snapshots, so one comparison covers whatever other
  // accounts the ledger lists.
  after.erase("custom_coin");
  before.erase("custom_coin");
  EXPECT_EQ(after, before);

  // Withdrawals: the server's option amount and the server's balance decide.
  auto apply = [&](const std::string& body) { return Post(G + "/api/game/withdraw/apply", body)["code"].get<int>(); };
  // The codes tell the causes apart: 1 for an amount or business code that fits no option, 105 for
  // a balance that is too small (5.0 against the 2.0 held), kErrBadBody for an amount that is not
  // a number.
  EXPECT_EQ(apply(R"({"amount":50.0,"businessCode":"invitation","id":61,"withdrawType":"DANA"})"), 1);
  EXPECT_EQ(apply(R"({"amount":5.0,"businessCode":"invitation","id":62,"withdrawType":"DANA"})"), 105);
  EXPECT_EQ(apply(R"({"amount":9.0,"businessCode":"old_invited","id":1,"withdrawType":null})"), 105);
  EXPECT_EQ(apply(R"({"amount":1.0,"businessCode":"nothing","id":1,"withdrawType":""})"), 1);
  EXPECT_EQ(apply(R"({"amount":"lots","businessCode":"invitation","id":61,"withdrawType":""})"), kErrBadBody);
  EXPECT_EQ(BalanceOf("invitation"), 2.0);
  // Without a channel the payout goes to the bound e-mail address.
  EXPECT_EQ(Post("/overseas_account_service/api/account/bindEmail", R"({"data": {"email": "ayu.p@example.com"}})")["code"], 0);
  // The refused 9.0 above left this account alone, so the 1.5 can still be paid and empties it.
  EXPECT_EQ(apply(R"({"amount":1.5,"businessCode":"old_invited","id":1,"withdrawType":null})"), 0);
  EXPECT_EQ(BalanceOf("old_invited"), 0.0);
  // A currency-mall claim is paid from the last report (Rp0,5 at 0.005 a coin is 100 of them) and only once.
  Post(G + "/api/custom_withdraw", R"({"gameCoin": 150.0, "gameLevel": 1})");
  const char* claim = R"({"amount":0.5,"businessCode":"custom_withdraw","id":21,"withdrawType":""})";
  // At 0.005 a coin, 0.4 would cost 80 of the 150 coins, so the balance is not the obstacle: the
  // amount has to equal the 0.5 of option 21.
  EXPECT_EQ(apply(R"({"amount":0.4,"businessCode":"custom_withdraw","id":21,"withdrawType":""})"), 1);
  EXPECT_EQ(apply(claim), 0);
  EXPECT_EQ(BalanceOf("custom_coin"), 50.0);
  EXPECT_EQ(apply(claim), 105) << "50 game coins left";
  EXPECT_EQ(BalanceOf("custom_coin"), 50.0);
  // A points-mall option is judged by the tasks of the page the player was shown: ten videos today are not watched.
  EXPECT_EQ(apply(R"({"amount":1.0,"businessCode":"ad_rebate","id":12,"withdrawType":""})"), 106);

  // Balances set through the control surface are what the services read.
  Control("POST", "balances", {{"deviceId", "device-1"}, {"balances", {{"bonus_pool", 3.25}, {"coin", 3250}}}});
  EXPECT_EQ(Get(G + "/api/ad_rebate/coin_info")["data"]["coin"], 3250.0) << "the pool state carries the points";
  // The bonus pool pays yesterday's earned bonus only, not the balance.
  EXPECT_EQ(apply(R"({"amount":3.0,"businessCode":"bonus_pool","id":1,"withdrawType":""})"), 106);
  // Just the paid 1.5 is listed. The refused bonus_pool request left no record, and the 0.5 paid
  // for custom_withdraw is outside the two codes asked for. The total comes as text with two
  // decimals.
  Json record = Post("/overseas_pay_service/api/pointsWithdraw/withdrawRecord",
                     R"({"data":{"sysCode":"bonus_pool,old_invited"}})")["data"];
  EXPECT_EQ(record["beanList"].size(), 1u);
  EXPECT_EQ(record["amountTotal"], "1.50");
  EXPECT_EQ(record["currency"], "IDR");
}

// One game-coin balance: a report sets it, the custom-coin total answers it, a take adds to it and a paid claim
// lowers it, so coins paid once are never paid again whatever the client reports later. A reported game coin that
// is not a finite number from 0 to 1e9 is refused (4004) and changes nothing.
TEST_F(StandinTest, OneGameCoinBalanceThatReportsSetAndClaimsLower) {
  auto total = [&] { return Post(G + "/api/custom_coin")["data"]["coin"].get<double>(); };
  // The coin is pasted into the body as raw JSON, which lets one helper send numbers, quoted text
  // and null.
  auto report = [&](const std::string& coin) {
    return Post(G + "/api/custom_withdraw", R"({"gameCoin": )" + coin + R"(, "gameLevel": 1})")["code"].get<int>();
  };
  auto apply = [&] {
    return Post(G + "/api/game/withdraw/apply",
                R"({"amount":0.5,"businessCode":"custom_withdraw","id":21,"withdrawType":""})")["code"].get<int>();
  };
  // Comes before the first claim, because the claims name no channel and are paid to this address.
  Post("/overseas_account_service/api/account/bindEmail", R"({"data": {"email": "ayu.p@example.com"}})");
  EXPECT_EQ(total(), 150) << "the seeded start";
  EXPECT_EQ(report("151.25"), 0);
  EXPECT_EQ(total(), 151.25);
  EXPECT_EQ(apply(), 0);
  EXPECT_EQ(total(), 51.25) << "0.5 at 0.005 a coin";
  // The take adds 10 to the very balance the claim has just lowered: 51.25 becomes 61.25.
  EXPECT_EQ(Post(G + "/api/custom_coin/take")["data"]["coin"], 61.25);
  EXPECT_EQ(total(), 61.25);
  EXPECT_EQ(apply(), 105) << "61.25 coins are short of 100";
  // The values probe both ends of the range: -1 is below it, 1000000000.5 is half a coin above it,
  // and 1.8e19 is past a signed 64-bit integer. The quoted texts and null are not numbers at all.
  for (const char* bad : {"-1", "1.8e19", "1000000000.5", "\"NaN\"", "\"lots\"", "null"})
    EXPECT_EQ(report(bad), kErrBadBody) << bad;
  EXPECT_EQ(report("1000000000"), 0) << "the bound itself";
  EXPECT_EQ(report("0"), 0);
  EXPECT_EQ(total(), 0);
  // Two claims were made and one was paid; the refused one leaves no entry.
  EXPECT_EQ(Control("GET", "ledger?deviceId=device-1")["data"]["withdrawals"].size(), 1u);
}

// A lost reply: the request is booked, the caller gets HTTP 504 (after the hold, when one is given).
TEST_F(StandinTest, LostReplyBooksAndAnswersATimeOut) {
  const std::string take = G + "/api/custom_coin/take";
  EXPECT_EQ(Control("POST", "faults", {{"path", take}, {"lost_reply", true}})["code"], 0);
  int status = 0;
  Json reply = Send("POST", take, "", header_, &status);
  EXPECT_EQ(status, 504);
  EXPECT_EQ(reply["msg"], "reply lost");
  // The seeded 150 grew by 10 although the caller saw a failure. Repeating the request therefore
  // pays a second time, which gives the 170 below.
  EXPECT_EQ(BalanceOf("custom_coin"), 160) << "booked";
  EXPECT_EQ(Post(take)["data"]["coin"], 170) << "used once";
}

TEST_F(StandinTest, DayCountersResetAcrossTheServerMidnight) {
  std::int64_t now = Control("GET", "state")["data"]["now"];
  // The offset is worked out from the server's own time. If now is 3600 s into its day, it is
  // 86400 - 3600 - 10 = 82790 s, which lands on second 86390 of the same day.
  Control("POST", "clock", {{"offset_seconds", 86400 - now % 86400 - 10}});  // 10 s before midnight
  // Signed stamps the header with the test machine's time, not the server's shifted one; the
  // rebate is expected to pass all the same.
  Json header = Signed(header_);
  EXPECT_EQ(Send("GET", kRebate, "", header)["code"], 0);
  EXPECT_EQ(Post(G + "/api/game/enter_sdk")["data"]["userDailyAdNum"], 1);
  EXPECT_TRUE(Get(G + "/api/ad_rebate/sign")["data"]["signResult"].get<bool>());
  EXPECT_FALSE(Get(G + "/api/ad_rebate/sign")["data"]["signResult"].get<bool>());
  EXPECT_EQ(Post(G + "/api/invitation_ad/take_coin", R"({"data":{"coinType":"friend_ad"}})")["code"], 0);
  EXPECT_NE(Post(G + "/api/invitation_ad/take_coin", R"({"data":{"coinType":"friend_ad"}})")["code"], 0);

  // Starting 10 s before midnight, 20 s carry the server into the next day. The daily counts start
  // again, the sign-in moves on to day 2, and the 1000 of the one rebate passes from todayBonus to
  // yesterdayBonus.
  Control("POST", "clock", {{"advance_seconds", 20}});
  EXPECT_EQ(Post(G + "/api/game/enter_sdk")["data"]["userDailyAdNum"], 0);
  Json sign = Get(G + "/api/ad_rebate/sign")["data"];
  EXPECT_TRUE(sign["signResult"].get<bool>());
  EXPECT_EQ(sign["day"], 2);
  EXPECT_EQ(Post(G + "/api/invitation_ad/take_coin", R"({"data":{"coinType":"friend_ad"}})")["code"], 0);
  Json pool = Get(G + "/api/ad_rebate/coin_info")["data"];
  EXPECT_EQ(pool["todayBonus"], 0.0);
  EXPECT_EQ(pool["yesterdayBonus"], 1000.0);
}

TEST_F(StandinTest, BonusPoolPaysYesterdaysBonusOnceADay) {
  // Going to 60 s before midnight and then 120 s on lands about a minute into the next day. The
  // pair is used twice, so that yesterday is first a day without videos and then a day with five.
  Control("POST", "clock", {{"seconds_before_midnight", 60}});
  auto video = [&] { return Send("GET", kRebate, "", Signed(header_))["code"]; };
  auto apply = [&](double amount) {
    return Post(G + "/api/game/withdraw/apply",
                Json{{"amount", amount}, {"businessCode", "bonus_pool"}, {"id", 1}, {"withdrawType", ""}}.dump())["code"];
  };
  Post("/overseas_account_service/api/account/bindEmail", R"({"data": {"email": "ayu.p@example.com"}})");
  Control("POST", "clock", {{"advance_seconds", 120}});
  EXPECT_EQ(apply(0.0), 106);  // nothing earned yesterday
  Control("POST", "clock", {{"seconds_before_midnight", 60}});
  for (int k = 0; k < 5; ++k) ASSERT_EQ(video(), 0);
  Control("POST", "clock", {{"advance_seconds", 120}});
  Json pool = Get(G + "/api/ad_rebate/coin_info")["data"];
  EXPECT_EQ(pool["yesterdayBonus"], 5000.0);
  EXPECT_EQ(pool["take"], 0);
  // Five videos earned 5 x 1000 = 5000, which is paid as 0.5. An amount of 0.3 does not match it
  // and gives 1, the first 0.5 is paid, and a second one on the same day gives 103.
  EXPECT_EQ(apply(0.3), 1);  // not yesterday's bonus
  EXPECT_EQ(apply(0.5), 0);
  EXPECT_EQ(apply(0.5), 103);
  EXPECT_EQ(Get(G + "/api/ad_rebate/coin_info")["data"]["take"], 1);
}

// Every reward reply's bonus is today's earned bonus, the pool state's todayBonus, whatever the pool account holds.
TEST_F(StandinTest, RewardRepliesCarryTodaysEarnedBonus) {
  // The account starts with 5000 that was not earned today, so a reply showing the account instead
  // of the day's bonus would fail on the first row, where 0 is expected.
  Control("POST", "balances", {{"balances", {{"bonus_pool", 5000}}}});
  Control("POST", "clock", {{"seconds_before_midnight", 600}});
  auto pool = [&] { return Get(G + "/api/ad_rebate/coin_info")["data"]; };
  auto rebate = [&](const std::string& body) {
    Json header = Signed(header_);
    return body.empty() ? Send("GET", kRebate, "", header)["data"] : Post(kRebate, body, &header)["data"];
  };
  auto guess = [&] { return Post(G + "/api/guess_color/play", R"({"data":{"chooseIndex":1}})")["data"]; };
  struct Row {
    const char* reply;
    std::function<Json()> send;
    // The day's total once this row's request has run, so the order of the rows matters: the ad
    // rebate and Christmas add 1000 each, the wheel and the colour guess add nothing.
    double bonus;
  } day1[] = {
      {"new wheel, nothing earned yet", [&] { return rebate(R"({"data":{"gameCode":"new_lucky_wheel"}})"); }, 0},
      {"ad rebate", [&] { return rebate(""); }, 1000},
      {"Christmas", [&] { return rebate(R"({"data":{"gameCode":"christmas"}})"); }, 2000},
      {"new wheel", [&] { return rebate(R"({"data":{"gameCode":"new_lucky_wheel"}})"); }, 2000},
      {"guess the colour", guess, 2000},
  };
  for (const Row& r : day1) {
    SCOPED_TRACE(r.reply);
    EXPECT_EQ(r.send()["bonus"].get<double>(), r.bonus);
    EXPECT_EQ(pool()["todayBonus"].get<double>(), r.bonus);
  }
  // The 5000 set at the start plus the 2000 earned in the rows above.
  EXPECT_EQ(BalanceOf("bonus_pool"), 7000.0) << "the account keeps the older bonus";

  // The next server day: nothing earned today yet, yesterday's 2000 to cash out.
  Control("POST", "clock", {{"advance_seconds", 1200}});
  EXPECT_EQ(rebate(R"({"data":{"gameCode":"new_lucky_wheel"}})")["bonus"].get<double>(), 0.0);
  EXPECT_EQ(guess()["bonus"].get<double>(), 0.0);
  EXPECT_EQ(pool()["yesterdayBonus"].get<double>(), 2000.0);
  EXPECT_EQ(rebate("")["bonus"].get<double>(), 1000.0);
  // A redeemed bonus is earned today too.
  EXPECT_EQ(Post(G + "/api/activity/redeem", R"({"data":{"redeemCode":"PELLORY2024"}})")["code"], 0);
  // The 1000 of today's rebate plus 0.1 from the code.
  EXPECT_EQ(pool()["todayBonus"].get<double>(), 1000.1);
}

TEST_F(StandinTest, DailyLimitsAreTheServers) {
  // Starting from zero makes the final 200 the exact sum of what was paid, so the three refused
  // requests are shown to have added nothing.
  Control("POST", "balances", {{"balances", {{"coin", 0}}}});
  // Twenty requests are let through and the next is refused. ASSERT ends the test at the first
  // early refusal, before the later checks could mislead.
  for (int k = 0; k < 20; ++k) ASSERT_EQ(Post(G + "/api/game/doubles", R"({"data": {"gameCode": "Slot"}})")["code"], 0);
  Json refused = Post(G + "/api/game/doubles", R"({"data": {"gameCode": "Slot"}})");
  EXPECT_EQ(refused["code"], 202104);
  EXPECT_EQ(refused["msg"], "202104");
  EXPECT_EQ(Post(G + "/api/activity/redeem", R"({"data":{"redeemCode":"BUBBLES"}})")["data"]["result"], 1);
  EXPECT_NE(Post(G + "/api/activity/redeem", R"({"data":{"redeemCode":"BUBBLES"}})")["code"], 0);
  EXPECT_NE(Post(G + "/api/activity/redeem", R"({"data":{"redeemCode":"NOPE"}})")["code"], 0);
  EXPECT_EQ(BalanceOf("coin"), 200.0);
}

TEST_F(StandinTest, CoinServiceAndStandinBookings) {
  const std::string C = "/overseas_coin_service";
  Json info = Post(C + "/api/user/coin/getUserCoinInfo", R"({"data": {"sysCode": "pellory_gold"}})")["data"]["userCoin"];
  EXPECT_EQ(info["coin"], 120.0);
  EXPECT_TRUE(info["balance"].is_string());
  EXPECT_NE(Post(C + "/api/user/coin/getUserCoinInfo", R"({"data": {"sysCode": "nope"}})")["code"], 0);
  // The unescaped quote ends the string early, so the body is not valid JSON. The refusal is for
  // the body, not for an unknown account as in the call before.
  EXPECT_EQ(Post(C + "/api/user/coin/getUserCoinInfo", R"({"data": {"sysCode": "a"b"}})")["code"], kErrBadBody);

  // Follows one account: 120 + 30 = 150, then 151 is refused as more than it holds, then 150 - 50
  // = 100. The count may come as text, as here, or as a number, as below.
  Json add = Post(C + "/api/user/coin/addUserScore", R"({"data":{"sysCode":"pellory_gold","coinCode":"10220","backup":"level","coinCount":"30"}})");
  EXPECT_EQ(add["data"]["userCoinDetail"]["actualCoin"], 150.0);
  EXPECT_EQ(add["data"]["userCoin"]["sysCode"], "pellory_gold");
  EXPECT_NE(Post(C + "/api/user/coin/subUserScore", R"({"data":{"sysCode":"pellory_gold","coinCode":"1","coinCount":151}})")["code"], 0);
  EXPECT_EQ(Post(C + "/api/user/coin/subUserScore", R"({"data":{"sysCode":"pellory_gold","coinCode":"1","coinCount":50}})")["code"], 0);
  // The balance is answered as a bare number under data, not as an object.
  EXPECT_EQ(Post(C + "/api/user/coin/generateCoin", R"({"data": {"sysCode": "pellory_gold", "coinCode": "1"}})")["data"], 100.0);
  Json noHeader;
  EXPECT_EQ(Send("POST", C + "/api/user/coin/addUserScore", "{}", noHeader)["code"], kErrMissingHeader);
}

TEST_F(StandinTest, ControlSurfaceSetsCountrySwitchesAndRecordsRequests) {
  // Drops what the login in SetUp may have logged, so that exactly the two requests below remain.
  // Control calls do not show up in the log, or the sizes checked here would be larger.
  Control("DELETE", "requests");
  Post(G + "/api/game/config", R"({"data": {"gameCode": "client_json"}})");
  Get(G + "/api/invitation_ad/rank?pageNum=2&pageSize=20");
  Json log = Control("GET", "requests")["data"];
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0]["method"], "POST");
  EXPECT_EQ(log[0]["body"], R"({"data": {"gameCode": "client_json"}})");
  EXPECT_EQ(log[0]["headers"]["Authorization"], header_.dump());
  EXPECT_EQ(log[1]["path"], G + "/api/invitation_ad/rank");
  EXPECT_EQ(log[1]["query"], "pageNum=2&pageSize=20");
  // The given seq is itself excluded, so asking from the first entry on returns just the second.
  EXPECT_EQ(Control("GET", "requests?since=" + std::to_string(log[0]["seq"].get<int>()))["data"].size(), 1u);

  EXPECT_EQ(Control("POST", "country", {{"country", "br"}})["code"], 0);
  EXPECT_EQ(Control("POST", "switches", {{"Slot", 0}, {"guess_color", 2}})["code"], 0);
  EXPECT_NE(Control("POST", "switches", {{"NoSuch", 1}})["code"], 0);
  EXPECT_NE(Control("POST", "country", {{"country", "BRA"}})["code"], 0);
  // This player existed before the country changed, yet the new login shows the new currency: the
  // setting reaches existing players as well as the new device below.
  Json login = Login("device-1")["loginInfo"];
  EXPECT_EQ(login["accountDto"]["currency"], "BRL");
  EXPECT_EQ(login["configDto"]["gameScenesMap"]["Slot"], 0);
  EXPECT_EQ(login["configDto"]["gameScenesMap"]["guess_color"], 2);
  EXPECT_EQ(Login("device-new")["loginInfo"]["accountDto"]["countryCode"], "BR");

  // The reset also undoes the country setting: device-1, created again by the login below, is back
  // to ID.
  Control("POST", "reset");
  EXPECT_EQ(Post(G + "/api/game/enter_sdk")["code"], kErrUnknownDevice);  // players are gone
  EXPECT_EQ(Login("device-1")["loginInfo"]["accountDto"]["countryCode"], "ID");
}

TEST_F(StandinTest, AssistCountryNeedsThePasswordAndTheOwnUser) {
  std::string id = header_["userId"];
  const std::string path = "/overseas_account_service/api/assist/update_country";
  // Each refused call spoils one parameter, first the password and then the user id, which has to
  // be the one in the caller's own header.
  EXPECT_NE(Get(path + "?pw=0000&userId=" + id + "&country=TH")["code"], 0);
  EXPECT_NE(Get(path + "?pw=2580&userId=1&country=TH")["code"], 0);
  EXPECT_EQ(Get(path + "?pw=2580&userId=" + id + "&country=TH")["code"], 0);
  EXPECT_EQ(Login("device-1")["loginInfo"]["accountDto"]["countryCode"], "TH");
  EXPECT_NE(Post("/overseas_account_service/api/account/bindEmail", R"({"data": {"email": "not an address"}})")["code"], 0);
}

TEST(StandinExecutable, PrintsItsPortServesAndStopsOnSigterm) {
  const std::string bin = BinaryPath("/standins/pellory-standin");
  if (access(bin.c_str(), X_OK) != 0) GTEST_SKIP() << "pellory-standin not built";
  std::string dir = std::filesystem::temp_directory_path() / ("standin-exe-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string portFile = dir + "/port", out = dir + "/out";
  pid_t pid = fork();
  if (pid == 0) {
    // Redirected in the child before the exec, which keeps the open descriptor, so the line the
    // program prints ends up in a file the parent can read.
    FILE* f = std::freopen(out.c_str(), "w", stdout);
    (void)f;
    // Port 0 asks for a free port, so the parent has to learn the number from the port file.
    execl(bin.c_str(), bin.c_str(), "--port", "0", "--db", (dir + "/db.sqlite").c_str(), "--port-file",
          portFile.c_str(), "--signing-key", "TestKey123456789", static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit ends the child without running the exit handlers it
    // copied from the test program.
    _exit(127);
  }
  int port = 0;
  // Polls for about 4 s, 400 times 10 ms. A file that is missing or still empty leaves port at 0,
  // and the loop goes on.
  for (int k = 0; k < 400 && port == 0; ++k) {
    std::ifstream in(portFile);
    if (!(in >> port)) port = 0;
    if (!port) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GT(port, 0);
  httplib::Client c("127.0.0.1", port);
  auto res = c.Post("/standin/login", R"({"deviceId":"exe"})", "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(Json::parse(res->body)["code"], 0);
  kill(pid, SIGTERM);
  int status = 0;
  // The wait comes before the output is read, because a normal exit flushes the program's stdout
  // to the file. WIFEXITED is false if the signal itself killed the process, so its own clean
  // shutdown is what is tested.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream printed(out);
  std::string line;
  std::getline(printed, line);
  EXPECT_EQ(line, "listening on 127.0.0.1:" + std::to_string(port));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace standin::test
