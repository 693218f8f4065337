// The friend rebate, the old-user invitation, the invite task and the daily task, on the ledger.
#include <algorithm>
#include <cstdio>

#include "standins/RouteHelpers.h"

namespace standin {
using namespace routes;

namespace {
const std::string G = "/overseas_game_service";
constexpr const char* kGold = "coin";  // the points balance
constexpr const char* kRebateLog = "friend_rebate_log";  // items "seconds|coinType|amount"

// The answer runs from 1 to 86400: 86399 gives 1, and exactly midnight gives a full day, not 0.
// Days are counted from the same zero as now, without a time zone.
std::int64_t SecondsToMidnight(std::int64_t now) { return 86400 - now % 86400; }

// k 0 gives "4300100001", ten characters that fit the buffer with their terminator. Callers start
// at 0, 100 and 200, so the ids of the three lists stay apart as long as no list has more than 100
// rows.
std::string FriendId(int k) {
  char id[16];
  std::snprintf(id, sizeof id, "43001%05d", k + 1);
  return id;
}

// The seeded friends of the friend rebate: `count` rows with ads and coins that vary by row.
Json RebateFriends(int count) {
  Json out = Json::array();
  for (int k = 0; k < count; ++k) {
    // num runs through 1..13 and repeats every 13 rows: k 0, 1 and 2 give 1, 8 and 2. The rows are
    // the same on each call, so pages fit together.
    const int num = 1 + (k * 7) % 13;
    out.push_back({{"coin", num * 10}, {"num", num}, {"userId", FriendId(k)}});
  }
  return out;
}

// The leaderboard: `count` friends by ads, most first.
Json RankFriends(int count) {
  Json out = Json::array();
  // The ads fall by 3 per row, so the list is in order without a sort: five friends get 16, 13,
  // 10, 7 and 4.
  for (int k = 0; k < count; ++k) out.push_back({{"userId", FriendId(100 + k)}, {"num", 3 * (count - k) + 1}});
  return out;
}

// The invite task's friends: the first `completed` reached every game; the first friend has four games.
Json InvitedFriends(int count, int completed) {
  static const char* titles[] = {"Reach level 5", "Pop 200 bubbles", "Play 3 days", "Watch 5 videos"};
  // The levels go with the titles by index, and the loop below reads four of each for the first
  // friend, so both arrays need at least four entries.
  static const int levels[] = {5, 200, 3, 5};
  Json out = Json::array();
  for (int k = 0; k < count; ++k) {
    Json games = Json::array();
    // A friend past the completed ones stays short of every level, since k % level is at most
    // level - 1: friend 7 on a level of 5 shows 2.
    for (int g = 0; g < (k == 0 ? 4 : 1); ++g)
      games.push_back({{"gameCode", "game" + std::to_string(g)}, {"title", titles[g]}, {"levels", levels[g]},
                       {"currentLevel", k < completed ? levels[g] : std::min(levels[g] - 1, k % levels[g])},
                       {"amount", 1.0}, {"taked", 0}});
    out.push_back({{"userId", FriendId(200 + k)}, {"games", games}});
  }
  return out;
}

// A daily task's progress from the day's bookings: logging in completes "login" (a caller has logged in today),
// the wheel's spins count for "LuckyWheel", and the day's rewarded videos for the box, slot and scratch tasks
// (their rewards do not name the scene).
double TaskDone(Ledger& ledger, std::int64_t player, const std::string& code, int levels) {
  if (code == "login") return levels;
  if (code == "LuckyWheel") return ledger.Counter(player, "wheel");
  // rfind with position 0 tests for the prefix only. One video counter serves all of these tasks,
  // so three videos count as 3 in each of them.
  if (code.rfind("Openbox__", 0) == 0 || code == "Slot" || code == "LuckyScratch") return ledger.Counter(player, "ad_num");
  return 0;
}

// A query value as an integer; an absent one gives the fallback.
std::int64_t ParamInt(const std::string& v, const char* key, std::int64_t fallback) {
  if (v.empty()) return fallback;
  try {
    size_t used = 0;
    const long long n = std::stoll(v, &used);
    // stoll stops at the first character it cannot use, so "12x" parses as 12 with used at 2;
    // comparing with the full length refuses it. Text that is no number, or is out of range,
    // throws and reaches the same error below.
    if (used == v.size()) return n;
  } catch (const std::exception&) {
  }
  throw ApiError(kErrBadBody, std::string(key) + " must be an integer");
}
}  // namespace

// Throws if an old_invited, daily_task or invitation withdrawal does not meet its rule and returns
// quietly otherwise; other codes pass untouched. It only reads, so it has to run before the
// withdrawal is booked.
void Services::CheckInviteWithdraw(const Player& p, const std::string& code, double amount) {
  if (code == "old_invited" && amount + 1e-9 < Seed("oldInvited").value("minAmount", 0.0))
    throw ApiError(106, "below the minimum");
  if (code == "daily_task" && !Covers(ledger_.Balance(p.id, "daily_task"), amount))
    throw ApiError(105, "score below the step");
  if (code == "invitation") {
    const Json& inv = Seed("invitation");
    const int target = inv.value("inviteTarget", 0), completed = inv.value("completed", 0);
    int taked = 0;
    for (const Withdrawal& w : ledger_.Withdrawals(p.id)) taked += w.businessCode == "invitation";
    // Each full target of completed friends allows one withdrawal. With target 3 and 7 completed
    // there are 2; after one withdrawal 1 is left, and after two the call is refused. Testing
    // target first avoids a division by zero.
    if (target <= 0 || completed / target - taked <= 0) throw ApiError(106, "invite target not reached");
  }
}

// The cash a reached invite target pays, in the player's currency (the seed's "award" by currency, else its default).
double Services::InviteAward(const Player& p) const {
  const Json& invitation = Seed("invitation");
  auto table = invitation.find("award");
  if (table == invitation.end() || !table->is_object()) return 1.0;
  const Json& award = *table;
  auto own = award.find(Currency(p.country).first);
  // An entry for the currency that is not a number is treated like a missing one and gives way to
  // "default"; if that fails too, the award is 1.0.
  if (own == award.end() || !own->is_number()) own = award.find("default");
  return own != award.end() && own->is_number() ? own->get<double>() : 1.0;
}

void Services::RegisterInviteRoutes() {
  Add("GET", G + "/api/invitation_ad/coin_start", [this](Call& c) {
    const Json& f = Seed("friendRebate");
    const std::string today = std::to_string(ledger_.Today());
    return Json{{"adCoin", Round2(ledger_.Balance(c.player.id, "friend_ad"))},
                {"adCoinTake", ledger_.ClaimedOn(c.player.id, "friend_ad", today, ledger_.Today())},
                {"inviteCoin", Round2(ledger_.Balance(c.player.id, "friend_invite"))},
                {"inviteCoinTake", ledger_.ClaimedOn(c.player.id, "friend_invite", today, ledger_.Today())},
                {"invitedAdRebates", Page(RebateFriends(f.value("friends", 0)), ParamInt(c.Param("pageNum"), "pageNum", 1),
                                          ParamInt(c.Param("pageSize"), "pageSize", 10))},
                {"invitedUserNum", f.value("friends", 0)}, {"needAdNum", f["needAdNum"]},
                {"timeLeft", SecondsToMidnight(ledger_.NowSeconds())}, {"yesterdayInviteNum", f["yesterdayInviteNum"]}};
  });
  // The accounts friend_ad and friend_invite hold a period's rebate (seeded, settable through the control
  // surface). Each is paid once a server day into the points balance; an empty one is refused.
  Add("POST", G + "/api/invitation_ad/take_coin", [this](Call& c) {
    std::string type = TextOf(c.Data(), "coinType");
    // coinType is used below as both the account to read and the claim to book, so only these two
    // names may pass. Any other account name would be read as if it held a rebate.
    if (type != "friend_ad" && type != "friend_invite") throw ApiError(1, "unknown coinType");
    const std::string today = std::to_string(ledger_.Today());
    // The day's claim is what stops a second payment: the rebate account itself is not reduced
    // here and still shows its balance afterwards.
    if (ledger_.ClaimedOn(c.player.id, type, today, ledger_.Today())) throw ApiError(1, "already taken today");
    const double add = Round2(ledger_.Balance(c.player.id, type));
    // The test is on the rounded figure, so an amount that would be paid as 0.00 is refused before
    // the day's claim is used up.
    if (add <= 0) throw ApiError(1, "nothing to take");
    ledger_.Claim(c.player.id, type, today);
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.2f", add);
    // A second claim serves as the log, for example "1700000000|friend_ad|12.50". The coin_record
    // route splits it again, so the field order and the separator must match there.
    ledger_.Claim(c.player.id, kRebateLog, std::to_string(ledger_.NowSeconds()) + "|" + type + "|" + amount);
    return Json{{"addCoin", add}, {"coin", ledger_.Add(c.player.id, kGold, add)}};
  });
  Add("GET", G + "/api/invitation_ad/rank", [this](Call& c) {
    return Page(RankFriends(Seed("friendRebate").value("rankFriends", 0)), ParamInt(c.Param("pageNum"), "pageNum", 1),
                ParamInt(c.Param("pageSize"), "pageSize", 20));
  });
  // The player's own claims, newest first, then the seeded history.
  Add("GET", G + "/api/invitation_ad/coin_record", [this](Call& c) {
    Json list = Json::array();
    std::vector<std::string> own = ledger_.ClaimItems(c.player.id, kRebateLog);
    for (auto it = own.rbegin(); it != own.rend(); ++it) {
      const size_t a = it->find('|'), b = it->find('|', a + 1);
      // Skips an item without both separators before any substr runs. If the first is missing, a +
      // 1 wraps to 0, but the test on a still catches it.
      if (a == std::string::npos || b == std::string::npos) continue;
      // For "1000|friend_ad|12.50" a is 4 and b is 14, which gives the time 1000, the operation
      // friend_ad and the amount 12.50.
      list.push_back({{"userId", std::to_string(c.player.id)}, {"changeCoin", std::stod(it->substr(b + 1))},
                      {"ctime", TimeText(std::stoll(it->substr(0, a)))}, {"operate", it->substr(a + 1, b - a - 1)}});
    }
    for (const Json& r : Seed("friendRebate")["records"]) list.push_back(r);
    // Paging comes after the two sources are joined, so a page can span the player's own claims
    // and the seeded ones.
    return Json{{"coinRecordList", Page(list, ParamInt(c.Param("pageNum"), "pageNum", 1), ParamInt(c.Param("pageSize"), "pageSize", 20))}};
  });
  Add("GET", G + "/api/invitation_ad/withdraw_start", [this](Call& c) {
    Json out = Seed("oldInvited");
    const double amount = Round2(ledger_.Balance(c.player.id, "old_invited"));
    const double single = out.value("singleInviteAmount", 0.0);
    out["amount"] = amount;
    // The margin guards the cut to an integer: 0.3 / 0.1 comes out as 2.9999999999999996 and would
    // count as 2 friends, not 3. A single amount of 0 or none gives 0 and avoids the division.
    out["rewardInviteNum"] = single > 0 ? static_cast<int>(amount / single + 1e-9) : 0;
    return out;
  });
  Add("POST", G + "/api/invitation", [this](Call& c) {
    std::int64_t page = IntOf(c.Data(), "pageNo"), size = IntOf(c.Data(), "pageSize");
    const Json& inv = Seed("invitation");
    // Same arithmetic as CheckInviteWithdraw. The two must change together, or the page offers
    // withdrawals that the check refuses.
    const int target = inv.value("inviteTarget", 0), completed = inv.value("completed", 0);
    int taked = 0;
    for (const Withdrawal& w : ledger_.Withdrawals(c.player.id)) taked += w.businessCode == "invitation";
    return Json{{"inviteTarget", target}, {"inviteCompleted", completed},
                {"canTakeNum", target > 0 ? std::max(0, completed / target - taked) : 0}, {"taked", taked},
                {"award", Award(InviteAward(c.player), 1)},
                {"friendInviteds", Page(InvitedFriends(inv.value("friends", 0), completed), page, size)}};
  });

  Add("POST", G + "/api/game/daily_task/start", [this](Call& c) {
    const Json& seed = Seed("dailyTask");
    double balance = ledger_.Balance(c.player.id, "daily_task");
    Json tasks = Json::array(), amounts = Json::array();
    for (const Json& t : seed["tasks"]) {
      const std::string code = t.value("gameCode", "");
      const int levels = t.value("levels", 1);
      const double done = TaskDone(ledger_, c.player.id, code, levels);
      // The shown level is capped at the task's levels, so 8 videos on a 5-video task show as 5.
      tasks.push_back({{"gameCode", code}, {"title", t["title"]}, {"levels", levels},
                       {"currentLevel", std::min(levels, static_cast<int>(done))}, {"amount", t["amount"]},
                       {"taked", ledger_.ClaimedOn(c.player.id, "daily_task", code, ledger_.Today()) ? 1 : 0}});
    }
    for (const Json& a : seed["withdrawAmounts"]) {
      // 2 means this amount was already withdrawn and wins over the balance; 1 means the balance
      // covers it and 0 that it does not.
      int status = ledger_.WithdrawCount(c.player.id, "daily_task", a.value("id", 0)) ? 2
                   : balance + 1e-9 >= a.value("amount", 0.0) ? 1 : 0;
      amounts.push_back({{"amount", a["amount"]}, {"id", a["id"]}, {"status", status}});
    }
    int days = seed.value("days", 7);
    // Whole 24-hour periods since creation: two and a half days count as 2, so a 7-day plan has 5
    // left. After the end the reply stays at 0.
    int elapsed = static_cast<int>((ledger_.NowSeconds() - c.player.created) / 86400);
    return Json{{"days", days}, {"remainDays", std::max(0, days - elapsed)}, {"totalScore", Round2(balance)},
                {"withdrawType", WalletOf(c.player.country)},
                {"withdrawTypeIcon", Seed("newUserEnvelope").value("withdrawTypeIcon", "")}, {"tasks", tasks},
                {"withdrawAmounts", amounts}};
  });
  // A complete task pays its score once a day; any other is refused.
  Add("POST", G + "/api/game/daily_task/finished", [this](Call& c) {
    std::string code = TextOf(c.Data(), "gameCode");
    const Json* task = FindBy(Seed("dailyTask")["tasks"], "gameCode", code);
    if (!task) throw ApiError(1, "unknown task");
    if (ledger_.ClaimedOn(c.player.id, "daily_task", code, ledger_.Today())) throw ApiError(1, "already taken today");
    const int levels = task->value("levels", 1);
    // Progress is worked out from the ledger by the same TaskDone the start page uses; the client
    // sends only the task's code.
    if (TaskDone(ledger_, c.player.id, code, levels) < levels) throw ApiError(1, "task not complete");
    // The claim is stored under the task's code, which is what the start page looks up for taked.
    // It comes after all refusals, so an incomplete task can still be claimed later the same day.
    ledger_.Claim(c.player.id, "daily_task", code);
    ledger_.Add(c.player.id, "daily_task", task->value("amount", 0.0));
    return Json::object();
  });
}

}  // namespace standin
