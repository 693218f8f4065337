#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "tests/standins/StandinFixture.h"

namespace standin::test {
namespace {

const std::string G = "/overseas_game_service";
// Both paths are built from G at start-up and must stay below it, as objects in one file are
// initialised in the order they are written.
const std::string kApply = G + "/api/game/withdraw/apply";
const std::string kTake = G + "/api/invitation_ad/take_coin";

// The null withdrawType means no wallet. Apply(0.5, "daily_task", 81) gives
// {"amount":0.5,"businessCode":"daily_task","id":81,"withdrawType":null}.
std::string Apply(double amount, const std::string& code, int id) {
  return Json{{"amount", amount}, {"businessCode", code}, {"id", id}, {"withdrawType", nullptr}}.dump();
}
// The inner braces make a nested object: Take("friend_ad") gives
// {"data":{"coinType":"friend_ad"}}.
std::string Take(const std::string& type) { return Json{{"data", {{"coinType", type}}}}.dump(); }

class InviteLedgerTest : public StandinTest {
 protected:
  // The base SetUp comes first because Post works through what the base fixture provides. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override {
    StandinTest::SetUp();
    // Cash-outs without a wallet go by e-mail.
    ASSERT_EQ(Post("/overseas_account_service/api/account/bindEmail", R"({"data":{"email":"a@b.cc"}})")["code"], 0);
  }
  std::vector<std::string> Ids(const Json& rows) {
    std::vector<std::string> out;
    for (const Json& r : rows) out.push_back(r.value("userId", ""));
    return out;
  }
};

TEST_F(InviteLedgerTest, FriendsAndLeaderboardPageWithoutRepeats) {
  // Friends: 10, 10, 4; leaderboard: 20, 20, 20, then none, most ads first.
  struct Case {
    // Ends in "pageNum=", so the loop only has to append the number.
    std::string path;
    // Names the list inside data; null means that data is the list itself, which also turns on the
    // order check.
    const char* member;
    std::vector<size_t> sizes;
  } cases[] = {{G + "/api/invitation_ad/coin_start?pageSize=10&pageNum=", "invitedAdRebates", {10, 10, 4, 0}},
               {G + "/api/invitation_ad/rank?pageSize=20&pageNum=", nullptr, {20, 20, 20, 0}}};
  for (const Case& c : cases) {
    // Lives across all pages of a case, so a user who shows up on two pages fails the insert.
    std::set<std::string> seen;
    // Starts high so that the first row passes, and is kept from page to page: the first row of
    // page 2 is compared with the last of page 1. Equal counts are allowed.
    int last = 1 << 30;
    for (size_t page = 0; page < c.sizes.size(); ++page) {
      // Pages count from 1. The fourth lies past the end and must be an empty list, not an error.
      Json data = Get(c.path + std::to_string(page + 1))["data"];
      Json rows = c.member ? data[c.member] : data;
      EXPECT_EQ(rows.size(), c.sizes[page]) << c.path << page + 1;
      for (const Json& r : rows) {
        EXPECT_TRUE(seen.insert(r["userId"].get<std::string>()).second);
        if (!c.member) {
          EXPECT_LE(r["num"].get<int>(), last);
          last = r["num"].get<int>();
        }
      }
    }
  }
  EXPECT_EQ(Get(G + "/api/invitation_ad/coin_start?pageNum=x")["code"], 4004);
}

TEST_F(InviteLedgerTest, ClaimsPayOnceADayIntoPointsAndListNewestFirst) {
  const double points = BalanceOf("coin");
  Json ad = Post(kTake, Take("friend_ad"));
  ASSERT_EQ(ad["code"], 0);
  // The reply must give both the amount added and the new points balance.
  EXPECT_EQ(ad["data"]["addCoin"], 120.0);
  EXPECT_EQ(ad["data"]["coin"], points + 120);
  Json again = Post(kTake, Take("friend_ad"));
  EXPECT_EQ(again["code"], 1);
  EXPECT_FALSE(again["msg"].get<std::string>().empty());
  // An empty rebate is refused and books nothing.
  Control("POST", "balances", {{"balances", {{"friend_invite", 0}}}});
  EXPECT_EQ(Post(kTake, Take("friend_invite"))["code"], 1);
  Control("POST", "balances", {{"balances", {{"friend_invite", 30}}}});
  // Succeeds on the same day as the refusal, so a refused claim does not use up the day. The
  // points then stand at 120 + 30 = 150 above the start.
  ASSERT_EQ(Post(kTake, Take("friend_invite"))["code"], 0);
  EXPECT_EQ(BalanceOf("coin"), points + 150);

  Json start = Get(G + "/api/invitation_ad/coin_start?pageNum=1&pageSize=10")["data"];
  EXPECT_TRUE(start["adCoinTake"].get<bool>());
  EXPECT_TRUE(start["inviteCoinTake"].get<bool>());
  Json records = Get(G + "/api/invitation_ad/coin_record?pageNum=1&pageSize=20")["data"]["coinRecordList"];
  // Two claims from this test and two seeded rows; the refused claims left no record.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0]["changeCoin"], 30.0);
  EXPECT_EQ(records[0]["operate"], "friend_invite");
  EXPECT_EQ(records[1]["operate"], "friend_ad");
  EXPECT_EQ(records[2]["ctime"], "2024-06-01 10:15:00");  // then the seeded history

  // Across the server's midnight both claims are open again and timeLeft counts to the next one.
  std::int64_t now = Control("GET", "state")["data"]["now"];
  // Moves to five seconds past the next midnight. With now 36000 seconds into the day the offset
  // is 86400 - 36000 + 5 = 50405. About 86395 seconds then remain, so the bound of 86000 leaves
  // room for a slow run.
  Control("POST", "clock", {{"offset_seconds", 86400 - now % 86400 + 5}});
  start = Get(G + "/api/invitation_ad/coin_start?pageNum=1&pageSize=10")["data"];
  EXPECT_FALSE(start["adCoinTake"].get<bool>());
  EXPECT_FALSE(start["inviteCoinTake"].get<bool>());
  EXPECT_GT(start["timeLeft"].get<int>(), 86000);
}

TEST_F(InviteLedgerTest, OldInvitedCashOutNeedsTheMinimumAndLeavesZero) {
  Control("POST", "balances", {{"balances", {{"old_invited", 0.5}}}});
  // Half the minimum is refused with 106, though the balance covers it.
  EXPECT_EQ(Post(kApply, Apply(0.5, "old_invited", 1))["code"], 106);
  Control("POST", "balances", {{"balances", {{"old_invited", 1.0}}}});
  Json before = Get(G + "/api/invitation_ad/withdraw_start")["data"];
  EXPECT_EQ(before["amount"], 1.0);
  EXPECT_EQ(before["rewardInviteNum"], 2);
  ASSERT_EQ(Post(kApply, Apply(1.0, "old_invited", 1))["code"], 0);  // exactly the minimum
  Json after = Get(G + "/api/invitation_ad/withdraw_start")["data"];
  EXPECT_EQ(after["amount"], 0.0);
  EXPECT_EQ(after["rewardInviteNum"], 0);
}

TEST_F(InviteLedgerTest, InvitationCashOutsFollowTheTarget) {
  auto invitation = [&](int page) {
    return Post(G + "/api/invitation", Json{{"data", {{"pageNo", page}, {"pageSize", 10}}}}.dump())["data"];
  };
  Json first = invitation(1);
  EXPECT_EQ(first["inviteCompleted"], 5);
  EXPECT_EQ(first["canTakeNum"], 1);
  EXPECT_EQ(first["taked"], 0);
  EXPECT_EQ(first["friendInviteds"].size(), 10u);
  EXPECT_EQ(first["friendInviteds"][0]["games"].size(), 4u);
  // Ten friends on the first page and two here, twelve in all.
  EXPECT_EQ(invitation(2)["friendInviteds"].size(), 2u);

  // The cash-out moves one from canTakeNum to taked. With none left to take, the same request is
  // refused below.
  ASSERT_EQ(Post(kApply, Apply(1.0, "invitation", 61))["code"], 0);
  Json after = invitation(1);
  EXPECT_EQ(after["taked"], 1);
  EXPECT_EQ(after["canTakeNum"], 0);
  EXPECT_EQ(Post(kApply, Apply(1.0, "invitation", 61))["code"], 106);
}

// A new player of every seeded currency reaches the invite task's smallest option, the award the page shows, and
// cashes it out (by e-mail), as well as the old-user invitation's minimum.
TEST_F(InviteLedgerTest, EveryCurrencyCanCashOutTheInviteTask) {
  // Read from the seed itself, so a currency added there is tested without a change here.
  const Json seed = Json::parse(std::ifstream(SourcePath("/assets/standin/seed.json")));
  for (const auto& [country, currency] : seed["currencies"].items()) {
    SCOPED_TRACE(country + " " + currency[0].get<std::string>());
    // A device of its own for each country makes each one a new player with that currency.
    const std::string device = "invite-" + country;
    Json header = Login(device, country)["header"];
    // SetUp bound an e-mail for the fixture's player only.
    ASSERT_EQ(Send("POST", "/overseas_account_service/api/account/bindEmail", R"({"data":{"email":"a@b.cc"}})",
                   header)["code"],
              0);
    Json page = Send("POST", G + "/api/invitation", Json{{"data", {{"pageNo", 1}, {"pageSize", 10}}}}.dump(),
                     header)["data"];
    EXPECT_EQ(page["canTakeNum"], 1);
    Json list = Send("GET", G + "/api/game/withdraw/list", "", header)["data"];
    Json options;
    // Without an invitation row options stays null, which counts as empty, and the ASSERT below
    // stops the test.
    for (const Json& row : list)
      if (row["businessCode"] == "invitation") options = row["amounts"];
    ASSERT_FALSE(options.empty());
    const Json& smallest = options[0];
    EXPECT_EQ(smallest["status"], 1) << "the balance reaches the smallest option";
    EXPECT_EQ(page["award"]["amount"], smallest["amount"]) << "the page shows what a cash-out pays";
    const double before = BalanceOf("invitation", device);
    ASSERT_EQ(Send("POST", kApply, Apply(smallest["amount"].get<double>(), "invitation", smallest["id"]), header)["code"],
              0);
    EXPECT_DOUBLE_EQ(BalanceOf("invitation", device), before - smallest["amount"].get<double>());
    EXPECT_EQ(Send("POST", kApply, Apply(1.0, "old_invited", 1), header)["code"], 0);
  }
}

TEST_F(InviteLedgerTest, DailyTasksCountTheDaysBookingsAndPayOnce) {
  // Asks the server anew on each call and keys the tasks by gameCode, so a check does not depend
  // on their order.
  auto tasks = [&] {
    std::map<std::string, Json> out;
    Json reply = Post(G + "/api/game/daily_task/start");
    EXPECT_EQ(reply["code"], 0) << reply.dump();
    for (const Json& t : reply["data"]["tasks"]) out[t["gameCode"].get<std::string>()] = t;
    return out;
  };
  auto finish = [&](const std::string& code) {
    return Post(G + "/api/game/daily_task/finished", Json{{"data", {{"gameCode", code}}}}.dump())["code"];
  };
  EXPECT_EQ(tasks()["login"]["currentLevel"], 1);
  EXPECT_EQ(tasks()["Slot"]["currentLevel"], 0);
  // Code 1 stands for both refusals, a task not yet complete and one already taken.
  EXPECT_EQ(finish("Slot"), 1);  // not complete
  ASSERT_EQ(finish("login"), 0);
  EXPECT_EQ(finish("login"), 1);  // once a day
  EXPECT_EQ(tasks()["login"]["taked"], 1);
  // Two rewarded videos complete the slot task.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(Send("GET", G + "/api/ad_rebate/finished", "", Signed(header_))["code"], 0);
  EXPECT_EQ(tasks()["Slot"]["currentLevel"], 2);
  ASSERT_EQ(finish("Slot"), 0);

  // A step needs the score (0.15 here) and is cashed out once; the score stays for the next step.
  Control("POST", "balances", {{"balances", {{"daily_task", 0.5}}}});
  // A score of 0.5 reaches step 81 but not step 82 at 2.0. The refusals differ: 103 for a step
  // already cashed out, 105 for one the score does not reach.
  ASSERT_EQ(Post(kApply, Apply(0.5, "daily_task", 81))["code"], 0);
  EXPECT_EQ(Post(kApply, Apply(0.5, "daily_task", 81))["code"], 103);
  EXPECT_EQ(Post(kApply, Apply(2.0, "daily_task", 82))["code"], 105);
  // Unlike the invitation cash-outs, this one takes nothing from the balance.
  EXPECT_EQ(BalanceOf("daily_task"), 0.5);
  Json steps = Post(G + "/api/game/daily_task/start")["data"]["withdrawAmounts"];
  EXPECT_EQ(steps[0]["status"], 2);
  EXPECT_EQ(steps[1]["status"], 0);
}

}  // namespace
}  // namespace standin::test
