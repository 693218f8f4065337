// The game service: every award is decided here from the seed and the ledger; amounts sent by the client are
// checked against the server's own figures, never taken.
#include <algorithm>
#include <cmath>
#include <random>

#include "standins/RouteHelpers.h"

namespace standin {
using namespace routes;

namespace {
const std::string G = "/overseas_game_service";
constexpr const char* kGold = "coin";  // the points / game-service coin account
}  // namespace

// The seed's award object is copied and only amount and doubles are replaced, so its other fields,
// sysCode among them, reach the client as seeded. Nothing is booked here: the caller adds the
// amount to the ledger itself.
Json Services::Award(double amount, int doubles) {
  Json a = Seed("award");
  a["amount"] = amount;
  a["doubles"] = doubles;
  return a;
}

// The account name is "sys:" plus the seed's sysCode, and the doubles and achievement routes build
// the same name when they pay. A change to the form must be made in all three places, or the reply
// shows a different account from the one credited. Call it after the booking if the reply is to
// include it.
Json Services::UserCoin(const Player& p) {
  std::string sysCode = Seed("award").value("sysCode", "");
  return {{"sysCode", sysCode}, {"prdId", prdId_}, {"deviceId", p.deviceId},
          {"coin", ledger_.Balance(p.id, "sys:" + sysCode)}, {"totalAdd", ledger_.TotalAdd(p.id, "sys:" + sysCode)}};
}

// Lays the player's progress over a copy of one seeded game, leaving the seed as it was. Both the
// wall listing and the claim go through here, so the progress a player sees is the progress a
// claim is judged by.
Json Services::WallGame(const Player& p, const Json& seeded) {
  Json item = seeded;
  const std::string prdId = seeded.value("prdId", "");
  const bool installed = ledger_.Balance(p.id, "wall_installed:" + prdId) > 0;
  const double opens = ledger_.Balance(p.id, "wall_opens:" + prdId);
  const int step = seeded.value("progressStep", 1);
  // Only a seeded type of 0 (or none) is raised to 1 by the install; another seeded value stays as
  // it is.
  if (installed && item.value("invitedType", 0) == 0) item["invitedType"] = 1;
  // progressStep is a server-side setting and is taken out of the reply. It was read from the
  // seeded row above, so the erase does not affect the levels below.
  item.erase("progressStep");
  for (Json& task : item["tasks"]) {
    const int levels = task.value("levels", 0);
    // An install task is all or nothing: full levels once installed, else 0. Other tasks start at
    // their seeded level and gain step per opening, capped at levels. With levels 5, seeded level
    // 1 and step 2, one opening gives 3 and three openings give 5, not 7. Before the install they
    // keep the seeded level.
    if (task.value("gameCode", "") == "install")
      task["currentLevel"] = installed ? levels : 0;
    else if (installed)
      task["currentLevel"] = std::min<double>(levels, task.value("currentLevel", 0) + opens * step);
  }
  return item;
}

// The first call for a game only marks it installed, and each later one counts as an opening, so
// three calls leave installed at 1 and opens at 2. The install mark is kept as a ledger balance of
// 1, which is why readers test it with "> 0".
void Services::OpenPartnerGame(const Player& p, const std::string& prdId) {
  if (ledger_.Balance(p.id, "wall_installed:" + prdId) > 0)
    ledger_.Add(p.id, "wall_opens:" + prdId, 1);
  else
    ledger_.SetBalance(p.id, "wall_installed:" + prdId, 1);
}

Json Services::WallProgress(const Player& p, const std::string& prdId) {
  return {{"prdId", prdId}, {"installed", ledger_.Balance(p.id, "wall_installed:" + prdId) > 0},
          {"opens", ledger_.Balance(p.id, "wall_opens:" + prdId)}};
}

// Signs the player in at most once a server day; kind keeps the two sign-in series ("sign" and
// "custom_sign") apart. The day in the reply is the number of claims of that kind, not a streak:
// signing on days 100 and 103 gives 2. A repeat on the same day answers the same count with
// signResult false.
Json Services::RebateSign(const Player& p, const std::string& kind) {
  const std::string today = std::to_string(ledger_.Today());
  bool signedNow = false;
  if (!ledger_.ClaimedOn(p.id, kind, today, ledger_.Today())) {
    ledger_.Claim(p.id, kind, today);
    signedNow = true;
  }
  return {{"day", ledger_.ClaimCount(p.id, kind)}, {"signResult", signedNow}};
}

// Reads the day's counter, not the bonus_pool account, so withdrawing from the pool does not lower
// the figure.
double Services::TodayBonus(const Player& p) { return Round2(ledger_.Counter(p.id, "bonus_earned")); }

// Pays one rewarded video: coin into the points balance and a fixed bonus on top. The limit is
// tested before anything is booked, so a refused call changes nothing in here. With a limit of 20,
// the call that finds ad_num at 19 is paid and the next is refused.
Json Services::AdRebate(const Player& p, double coin) {
  if (ledger_.Counter(p.id, "ad_num") >= Limit("dailyAdLimit")) throw ApiError(1, "daily video limit reached");
  ledger_.Bump(p.id, "ad_num");
  double bonus = Limit("adRebateBonus");
  // The bonus is booked twice on purpose: the counter feeds the today and yesterday figures, while
  // the account below holds what has built up. Booking only one would make the two disagree.
  ledger_.Bump(p.id, "bonus_earned", bonus);
  ledger_.Add(p.id, "bonus_pool", bonus);
  // TodayBonus runs after the bump above, so the reply's bonus already includes this video.
  return {{"addCoin", coin}, {"coin", ledger_.Add(p.id, kGold, coin)}, {"addBonus", bonus}, {"bonus", TodayBonus(p)}};
}

// Settles one spin: a preset segment if there is one, else a draw by weight. The count read here,
// before the bump, is both the limit check and part of the draw's seed.
Json Services::WheelSpin(const Player& p) {
  double spins = ledger_.Counter(p.id, "wheel");
  if (spins >= Limit("wheelPerDay")) throw ApiError(1, "no spins left today");
  const Json& segments = Seed("wheel")["segments"];
  int total = 0;
  for (const Json& s : segments) total += s.value("weight", 0);
  // The draw takes a remainder by total, so a wheel with no segments or no weight has to be
  // refused first, before a preset is used up or a spin counted.
  if (total <= 0) throw ApiError(1, "wheel not configured");
  const Json* won = nullptr;
  // A segment chosen through the control surface wins once.
  for (const std::string& key : {"wheel_next:" + p.deviceId, std::string("wheel_next:*")}) {
    // The player's own device key is tried before the "*" key, and the loop ends at the first one
    // that is set, so one spin uses up one preset at most.
    auto chosen = ledger_.Meta(key);
    if (!chosen || chosen->empty()) continue;
    // The preset is cleared before its segment is looked up. An id that matches no segment is
    // therefore used up too, and the spin falls through to the draw.
    ledger_.SetMeta(key, "");
    for (const Json& s : segments)
      if (std::to_string(s.value("id", 0)) == *chosen) won = &s;
    break;
  }
  if (!won) {
    // The seed is built from the player, the day and the number of spins already made, so the same
    // spin gives the same segment again, even after a restart. The unsigned casts let the products
    // wrap without undefined behaviour.
    std::mt19937_64 rng(static_cast<std::uint64_t>(p.id) * 1000003u +
                        static_cast<std::uint64_t>(ledger_.Today()) * 131u + static_cast<std::uint64_t>(spins));
    // pick lies in 0..total-1 and the walk subtracts weights until it drops below zero. With
    // weights 50, 30 and 20 and a pick of 65, the steps are 15 and then -15, so the second segment
    // wins. A segment of weight 0 cannot win this way, since it leaves pick unchanged.
    int pick = static_cast<int>(rng() % static_cast<std::uint64_t>(total));
    won = &segments[0];
    for (const Json& s : segments) {
      pick -= s.value("weight", 0);
      if (pick < 0) {
        won = &s;
        break;
      }
    }
  }
  // The spin is counted only once a segment is settled; counting it earlier would not change this
  // draw, which uses the value read at the top, but would charge a spin for a refused wheel.
  ledger_.Bump(p.id, "wheel");
  double coin = won->value("coin", 0.0), cash = won->value("cash", 0.0);
  // Cash is held in its own account, which the withdraw list offers as a single option, while
  // coins go straight into the points balance below. A segment with no coin adds 0 and so still
  // reports the current balance.
  if (cash > 0) ledger_.Add(p.id, "new_lucky_wheel", cash);
  return {{"wheelId", (*won)["id"]}, {"addBonus", 0.0}, {"addCoin", coin}, {"bonus", TodayBonus(p)},
          {"coin", ledger_.Add(p.id, kGold, coin)}, {"withdrawAmount", cash}};
}

// Videos watched today less those already used up, held at 0: 12 watched and 10 used leave 2.
double Services::DailyVideosLeft(const Player& p) {
  return std::max(0.0, ledger_.Counter(p.id, "ad_num") - ledger_.Counter(p.id, "ad_num_used"));
}

// Builds both withdraw pages. mallKey picks the seeded table and withdrawCode the code whose past
// withdrawals are counted per item, so the two must belong together. Progress is written into
// copies of the items and nothing is booked.
Json Services::WithdrawPage(const Player& p, const char* mallKey, const std::string& withdrawCode, bool sign) {
  const Json& mall = Seed(mallKey);
  double rate = mall.value("rate", 10000.0);
  double coin = ledger_.Balance(p.id, kGold);
  Json items = Json::array();
  for (Json item : mall["items"]) {
    item["withdrawTimes"] = ledger_.WithdrawCount(p.id, withdrawCode, item.value("id", 0));
    for (Json& task : item["tasks"]) {
      // withdrawCode also decides which sign-in series a "sign" task counts: custom_withdraw reads
      // custom_sign, the other page reads sign. The level is a running count and is not capped
      // here.
      std::string code = task.value("gameCode", "");
      // Level tasks are the client's to judge: the server does not know the game level.
      double level = code == "sign"         ? ledger_.ClaimCount(p.id, withdrawCode == "custom_withdraw" ? "custom_sign" : "sign")
                     : code == "adNumDaily" ? DailyVideosLeft(p)
                     : code == "invite"     ? Seed("friendRebate").value("invitedUserNum", 0)
                                            : task.value("currentLevel", 0);
      task["currentLevel"] = static_cast<int>(level);
      task["taked"] = 0;
    }
    items.push_back(item);
  }
  // amount is the points balance in cash at the mall's rate: 25000 coins at a rate of 10000 show
  // as 2.5.
  return {{"amount", Round2(coin / rate)}, {"coin", coin}, {"sign", sign}, {"withdrawItems", items},
          {"withdrawType", WalletOf(p.country)}, {"withdrawTypeIcon", Seed("newUserEnvelope").value("withdrawTypeIcon", "")},
          {"rate", static_cast<int>(rate)}, {"exchange", mall.value("exchange", 0.0)}};
}

// Grants the envelope on the first call and answers what is left of it on every call. The claim,
// not the balance, marks it as granted: an emptied envelope has balance 0 and would otherwise be
// filled again. Two routes call this, and whichever comes first makes the grant.
double Services::GrantEnvelope(const Player& p) {
  if (!ledger_.Claimed(p.id, "envelope", "granted")) {
    ledger_.Claim(p.id, "envelope", "granted");
    ledger_.Add(p.id, "new_user_envelope", Limit("envelopeCash"));
  }
  return ledger_.Balance(p.id, "new_user_envelope");
}

// The handlers capture this, so the Services object must outlive the registered routes. Helper
// lambdas shared between routes are captured by copy, because the locals are gone once this
// function returns.
void Services::RegisterGameRoutes() {
  Add("POST", G + "/api/game/enter_sdk", [this](Call& c) {
    Json cfg = Seed("enterSdk");
    cfg["userDailyAdNum"] = static_cast<int>(ledger_.Counter(c.player.id, "ad_num"));
    cfg["dailyAdLimit"] = static_cast<int>(Limit("dailyAdLimit"));
    return cfg;
  });

  // The config is sent as JSON text inside the JSON reply, so the client has to parse it a second
  // time. For "christmas" the text itself wraps the seed in another "config" object.
  Add("POST", G + "/api/game/config", [this](Call& c) {
    std::string code = TextOf(c.Data(), "gameCode");
    if (code == "client_json") return Json{{"config", Seed("clientJson").dump()}};
    if (code == "christmas") return Json{{"config", Json{{"config", Seed("christmas")}}.dump()}};
    if (code == "lucky_draw") {
      const Json& draw = Seed("luckyDraw");
      return Json{{"config", draw["phone"].dump()}, {"gameCode", code}, {"id", draw.value("id", 0)},
                  {"prdId", prdId_}, {"showLazada", draw["phone"].value("showLazada", 0)},
                  {"lazadaBean", Json::object()}};
    }
    throw ApiError(1, "unknown gameCode");
  });

  Add("POST", G + "/api/game/doubles", [this](Call& c) {
    TextOf(c.Data(), "gameCode");
    // The test comes before the bump, so a refused call neither raises the counter nor pays.
    if (ledger_.Counter(c.player.id, "doubles") >= Limit("doublesPerDay")) throw ApiError(202104, "202104");
    ledger_.Bump(c.player.id, "doubles");
    double amount = Limit("doublesAmount");
    ledger_.Add(c.player.id, "sys:" + Seed("award").value("sysCode", ""), amount);
    // UserCoin reads the ledger after the Add above, so the balance sent already holds this award.
    return Json{{"award", Award(amount, 2)}, {"userCoin", UserCoin(c.player)}};
  });

  // Start and finished share one body. Start only shows the amount on offer and the current level;
  // finish counts the ad and pays.
  auto achievement = [this](Call& c, bool finish) {
    const Json& seed = Seed("achievement");
    double done = ledger_.Counter(c.player.id, "achievement");
    double amount = Limit("achievementAmount");
    if (finish) {
      // done is the count before this ad: with levelMax 10, the call that finds 9 is paid and the
      // next is refused. A seed without levelMax reads as 0 and refuses every finish.
      if (done >= seed["ads"].value("levelMax", 0)) throw ApiError(1, "achievement limit reached");
      // Bump gives back the new count, so the level in the reply includes the ad just finished.
      done = ledger_.Bump(c.player.id, "achievement");
      ledger_.Add(c.player.id, "sys:" + Seed("award").value("sysCode", ""), amount);
    }
    Json ads = seed["ads"];
    ads["currentLevel"] = static_cast<int>(done);
    return Json{{"award", Award(amount, 1)}, {"userCoin", UserCoin(c.player)}, {"ads", ads},
                {"config", {{"scores", seed["scores"]}}}};
  };
  Add("POST", G + "/api/game/achievement/start", [achievement](Call& c) { return achievement(c, false); });
  Add("POST", G + "/api/game/achievement/finished", [achievement](Call& c) { return achievement(c, true); });

  Add("GET", G + "/api/ad_rebate/finished", [this](Call& c) { return AdRebate(c.player, Limit("adRebateCoin")); },
      true);
  Add("POST", G + "/api/ad_rebate/finished", [this](Call& c) {
    std::string code = TextOf(c.Data(), "gameCode");
    // A christmas video pays christmasCoin in place of adRebateCoin, but goes through the same
    // AdRebate, so it counts towards the same daily video limit and earns the same bonus.
    if (code == "christmas") {
      ledger_.Bump(c.player.id, "christmas");
      return AdRebate(c.player, Limit("christmasCoin"));
    }
    // The wheel has its own daily count: a spin leaves ad_num alone and earns no bonus.
    if (code == "new_lucky_wheel") return WheelSpin(c.player);
    throw ApiError(1, "unknown gameCode");
  }, true);

  Add("GET", G + "/api/ad_rebate/wheel_info", [this](Call&) {
    Json rewards = Json::array();
    // The fields are picked one by one, so a segment's coin and cash stay out of the reply.
    // Indexing a const object needs the key to exist, so every seeded segment must carry these
    // five.
    for (const Json& s : Seed("wheel")["segments"])
      rewards.push_back({{"id", s["id"]}, {"title", s["title"]}, {"rate", s["rate"]}, {"type", s["type"]},
                         {"weight", s["weight"]}});
    return Json{{"wheelRewards", rewards}, {"id", Seed("wheel").value("id", 0)}};
  });

  Add("GET", G + "/api/ad_rebate/coin_info", [this](Call& c) {
    // The odd key maxAmminAmountount is both the seed's and the reply's name for the value;
    // renaming it on one side only breaks the lookup or the client.
    const Json& pool = Seed("bonusPool");
    const std::int64_t today = ledger_.Today();
    bool taken = false;
    // A withdrawal's time is in seconds, and dividing it by 86400 gives a day number to compare
    // with Today(). One bonus_pool withdrawal today is enough to set take.
    for (const Withdrawal& w : ledger_.Withdrawals(c.player.id))
      if (w.businessCode == "bonus_pool" && w.time / 86400 == today) taken = true;
    // coin is the player's points, the figure every reply's coin carries.
    return Json{{"coin", ledger_.Balance(c.player.id, kGold)}, {"take", taken ? 1 : 0},
                {"todayBonus", TodayBonus(c.player)},
                {"yesterdayBonus", Round2(ledger_.Counter(c.player.id, "bonus_earned", today - 1))},
                {"minAmount", pool["minAmount"]}, {"maxAmminAmountount", pool["maxAmminAmountount"]},
                {"rate", pool["rate"]}, {"curTime", ledger_.NowSeconds()}, {"isLocalZone", 0}};
  });

  Add("GET", G + "/api/ad_rebate/V1", [this](Call& c) {
    // This only looks up whether today was signed; the sign route below makes the claim.
    bool sign = ledger_.ClaimedOn(c.player.id, "sign", std::to_string(ledger_.Today()), ledger_.Today());
    return WithdrawPage(c.player, "mall", "ad_rebate", sign);
  });
  // Though a GET, this books the day's sign-in, so a repeated request gets signResult false.
  Add("GET", G + "/api/ad_rebate/sign", [this](Call& c) { return RebateSign(c.player, "sign"); });

  Add("POST", G + "/api/custom_coin", [this](Call& c) {
    return Json{{"coin", ledger_.Balance(c.player.id, kGameCoinAccount)}, {"displayRate", 100}};
  });
  // Pays a fixed amount of game coin, limited per day. It goes to the game-coin account, not the
  // points balance.
  Add("POST", G + "/api/custom_coin/take", [this](Call& c) {
    if (ledger_.Counter(c.player.id, "custom_coin_take") >= Limit("customCoinPerDay"))
      throw ApiError(1, "no more coins today");
    ledger_.Bump(c.player.id, "custom_coin_take");
    double add = Limit("customCoinTake");
    return Json{{"addCoin", add}, {"coin", ledger_.Add(c.player.id, kGameCoinAccount, add)}};
  });

  Add("POST", G + "/api/custom_withdraw", [this](Call& c) {
    // The client reports its game coin (credits it made since the last report included): the player's balance,
    // which a custom_withdraw apply spends.
    const double gameCoin = BoundedNumberOf(c.Body(), "gameCoin");
    IntOf(c.Body(), "gameLevel");
    // The reported figure replaces the balance and is not added to it, so sending the same report
    // twice does no double booking.
    ledger_.SetBalance(c.player.id, kGameCoinAccount, gameCoin);
    bool sign = ledger_.ClaimedOn(c.player.id, "custom_sign", std::to_string(ledger_.Today()), ledger_.Today());
    Json page = WithdrawPage(c.player, "customMall", "custom_withdraw", sign);
    // WithdrawPage fills amount and coin from the points balance, which is not what this page
    // spends, so both are set to 0.
    page["amount"] = 0.0;
    page["coin"] = 0.0;
    return page;
  });
  Add("GET", G + "/api/custom_withdraw/sign", [this](Call& c) { return RebateSign(c.player, "custom_sign"); });

  Add("POST", G + "/api/coin_wall", [this](Call& c) {
    const Json& wall = Seed("coinWall");
    Json items = Json::array(), adNum = Json::object();
    for (const Json& seeded : wall["items"]) {
      Json item = WallGame(c.player, seeded);
      // Counts the tasks not yet taken, finished or not: a game with three tasks and one taken
      // sends 2 in prdIdAdNumMap.
      int open = 0;
      for (Json& task : item["tasks"]) {
        // The claim item is "prdId:taskId". wallTake writes the same form, and if the two drift
        // apart, taken tasks show as open again.
        std::string key = item.value("prdId", "") + ":" + std::to_string(task.value("id", 0));
        bool taken = ledger_.Claimed(c.player.id, "coin_wall", key);
        task["taked"] = taken ? 1 : 0;
        if (!taken) ++open;
      }
      adNum[item.value("prdId", "")] = open;
      items.push_back(item);
    }
    return Json{{"withdrawItems", items}, {"weight", wall["weight"]}, {"prdIdAdNumMap", adNum},
                {"otherCoinWallItems", wall["otherCoinWallItems"]}, {"rewardType", wall["rewardType"]},
                {"amount", Round2(ledger_.Balance(c.player.id, "coin_wall"))},
                {"totalAmount", Round2(ledger_.TotalAdd(c.player.id, "coin_wall"))}, {"minAmount", wall["minAmount"]}};
  });
  // Pays one wall task. All refusals come before the claim, so a failed call leaves no mark, and
  // the claim comes before the payment.
  auto wallTake = [this](Call& c, bool cash) {
    std::string prdId = TextOf(c.Data(), "prdId");
    std::int64_t taskId = IntOf(c.Data(), "taskId");
    const Json* seeded = FindBy(Seed("coinWall")["items"], "prdId", prdId);
    // Progress is worked out afresh from the ledger here; the client sends only ids. task points
    // into item, so item has to stay alive and unchanged while task is used.
    Json item = seeded ? WallGame(c.player, *seeded) : Json();
    const Json* task = seeded ? FindBy(item["tasks"], "id", taskId) : nullptr;
    // This one test covers an unknown game as well as an unknown task, since task is null in both
    // cases.
    if (!task) throw ApiError(1, "unknown task");
    // The wall's mode decides the kind of every task: a points claim of a cash task (or the reverse) books nothing.
    // (A test may seed the mode as text to probe the client; "1" is still the cash wall here.)
    const Json& wall = Seed("coinWall");
    // A seed without rewardType, or with a value other than 1, counts as a points wall.
    auto mode = wall.find("rewardType");
    bool cashWall = mode != wall.end() && (mode->is_number() ? mode->get<double>() == 1
                                                             : mode->is_string() && mode->get<std::string>() == "1");
    if (cash != cashWall) throw ApiError(1, cashWall ? "the task pays cash" : "the task pays points");
    std::string key = prdId + ":" + std::to_string(taskId);
    if (ledger_.Claimed(c.player.id, "coin_wall", key)) throw ApiError(1, "already taken");
    // A task with levels 0 or none counts as finished at once.
    if (task->value("currentLevel", 0) < task->value("levels", 0)) throw ApiError(1, "task not finished");
    ledger_.Claim(c.player.id, "coin_wall", key);
    double amount = task->value("amount", 0.0);
    // Points go into the common points balance; cash goes into the separate coin_wall account,
    // whose balance the wall page shows as amount.
    if (!cash) return Json{{"addCoin", amount}, {"coin", ledger_.Add(c.player.id, kGold, amount)}};
    double take = Round2(amount);  // booked as the row shows it
    return Json{{"takeAmount", take}, {"amount", Round2(ledger_.Add(c.player.id, "coin_wall", take))}};
  };
  // The Android stand-in's report that it opened a partner game (by package): the game counts as installed and
  // each opening after the install advances its level tasks by the game's progressStep.
  Add("POST", "/standin/partner_game", [this](Call& c) {
    std::string pkg = TextOf(c.Data(), "pkgName");
    const Json* seeded = FindBy(Seed("coinWall")["items"], "pkgName", pkg);
    if (!seeded) throw ApiError(1, "unknown partner game");
    std::string prdId = seeded->value("prdId", "");
    OpenPartnerGame(c.player, prdId);
    return WallProgress(c.player, prdId);
  });
  Add("POST", G + "/api/coin_wall/take", [wallTake](Call& c) { return wallTake(c, false); });
  Add("POST", G + "/api/coin_wall/take_withdraw_coin", [wallTake](Call& c) { return wallTake(c, true); });

  // Bump answers the day's new count, so only the first call gets the lazadaVisit figure and later
  // ones get 0. No balance is credited here.
  Add("GET", G + "/api/game/lazada/query", [this](Call& c) {
    // The partner confirms the first visit of a day.
    return Json(ledger_.Bump(c.player.id, "lazada_query") == 1 ? static_cast<int>(Limit("lazadaVisit")) : 0);
  });

  Add("GET", G + "/api/game/withdraw/list", [this](Call& c) {
    // The options of the player's currency; each can be cashed out while its code's balance covers it.
    const Json& table = Seed("withdrawOptions");
    // The row for the player's currency comes first, then "default". With neither, the reply is an
    // empty list and not an error.
    auto row = table.find(Currency(c.player.country).first);
    if (row == table.end()) row = table.find("default");
    Json out = Json::array();
    if (row == table.end() || !row->is_object()) return out;
    for (const auto& [code, unused] : row->items()) {
      double balance = ledger_.Balance(c.player.id, code);
      Json amounts = Json::array();
      // The small margin absorbs floating-point drift: ten additions of 0.1 give
      // 0.9999999999999999, which would otherwise fail to cover 1.0.
      for (const Json& a : WithdrawOptions(c.player, code))
        amounts.push_back({{"amount", a["amount"]}, {"id", a["id"]},
                           {"status", balance + 1e-9 >= a.value("amount", 0.0) ? 1 : 0}});
      out.push_back({{"businessCode", code}, {"amounts", amounts}});
    }
    // A cash prize held for the player (the wheel's) is one option of its whole balance, id 1.
    for (const char* code : {"new_lucky_wheel"}) {
      // Rounding comes before the test, so a remainder that rounds to 0.00 is not offered.
      const double held = Round2(ledger_.Balance(c.player.id, code));
      if (held <= 0) continue;
      out.push_back({{"businessCode", code}, {"amounts", Json::array({{{"amount", held}, {"id", 1}, {"status", 1}}})}});
    }
    return out;
  });
  Add("POST", G + "/api/game/withdraw/apply", [this](Call& c) { return WithdrawApply(c.player, c.Body()); });

  // Newcomer welfare: the plan runs `duration` days from the player's creation, then answers code 100. Invite
  // tasks count the server's invited friends; the device-counted tasks (game_level, install, ad_num) are the
  // device's to judge: the server cannot see them.
  auto newcomerLeft = [this](const Player& p) {
    // Seconds left of the plan. With 7 days (604800 seconds), one day after creation leaves
    // 518400. At 0 or below it throws, so callers can use it as a guard.
    std::int64_t left = p.created + Seed("newcomerTask").value("duration", 7) * 86400 - ledger_.NowSeconds();
    if (left <= 0) throw ApiError(100, "newcomer task ended");
    return left;
  };
  auto invitedFriends = [this] { return Seed("friendRebate").value("invitedUserNum", 0); };
  Add("GET", G + "/api/newcomer_task", [this, newcomerLeft, invitedFriends](Call& c) {
    const Json& seed = Seed("newcomerTask");
    // The time check runs before the first-visit grant, so a player whose plan has ended is not
    // given the initial amount.
    std::int64_t left = newcomerLeft(c.player);
    // The "newcomer_init" claim makes the initial amount a one-time credit, however often the page
    // is opened.
    if (!ledger_.Claimed(c.player.id, "newcomer_init", "1")) {
      ledger_.Claim(c.player.id, "newcomer_init", "1");
      ledger_.Add(c.player.id, "newcomer_task", seed.value("initAmount", 0.0));
    }
    Json tasks = Json::array();
    for (Json t : seed["taskList"]) {
      if (t.value("gameCode", "") == "invite") t["currentLevel"] = invitedFriends();
      t["taked"] = ledger_.Claimed(c.player.id, "newcomer", std::to_string(t.value("id", 0))) ? 1 : 0;
      tasks.push_back(t);
    }
    bool withdrawn = false;
    for (const Withdrawal& w : ledger_.Withdrawals(c.player.id)) withdrawn |= w.businessCode == "newcomer_task";
    return Json{{"amount", Round2(ledger_.Balance(c.player.id, "newcomer_task"))}, {"initAmount", seed["initAmount"]},
                {"leftTime", std::to_string(left)}, {"duration", seed["duration"]}, {"taskList", tasks},
                {"withdraw", withdrawn ? 1 : 0}, {"withdrawAmount", seed["withdrawAmount"]}};
  });
  Add("POST", G + "/api/newcomer_task/take", [this, newcomerLeft, invitedFriends](Call& c) {
    std::int64_t id = IntOf(c.Body(), "id");
    const Json* task = FindBy(Seed("newcomerTask")["taskList"], "id", id);
    if (!task) throw ApiError(1, "unknown task");
    // Called only for its throw once the plan has ended; the seconds are not needed.
    newcomerLeft(c.player);
    if (ledger_.Claimed(c.player.id, "newcomer", std::to_string(id))) throw ApiError(1, "already taken");
    // Days are 24-hour periods from creation, counted from 1: 86399 seconds in is still day 1 and
    // 86400 is day 2. A task with day 3 therefore opens 48 hours after creation, not at a
    // midnight.
    std::int64_t today = (ledger_.NowSeconds() - c.player.created) / 86400 + 1;
    if (task->value("day", 1) > today) throw ApiError(1, "Unlock tomorrow");
    if (task->value("gameCode", "") == "invite" && invitedFriends() < task->value("levels", 0))
      throw ApiError(1, "task not finished");
    ledger_.Claim(c.player.id, "newcomer", std::to_string(id));
    ledger_.Add(c.player.id, "newcomer_task", task->value("amount", 0.0));
    return Json::object();
  });

  // The envelope is granted once and sent in coins (cash x the mall's rate); its kind and the form of its amount
  // are set through the control surface. Settled (cashed out or converted): code -1.
  Add("POST", G + "/api/new_user_envelope", [this](Call& c) {
    // Opening this page is what makes the grant on a first visit, so the test for an empty
    // envelope must follow it.
    double cash = GrantEnvelope(c.player);
    if (cash <= 0) throw ApiError(-1, "no envelope");
    const Json& seed = Seed("newUserEnvelope");
    const Json form = EnvelopeForm();
    // With a rate of 10000, cash of 0.5 becomes 5000 coins. Rounding comes before the cast to an
    // integer in the text form, which would otherwise cut 4999.999 to 4999.
    double coins = std::round(cash * Seed("mall").value("rate", 10000.0));
    Json amount = form.value("cashAsText", false) ? Json(std::to_string(static_cast<long long>(coins))) : Json(coins);
    return Json{{"cash", amount}, {"currency", Currency(c.player.country).first},
                {"withdrawType", WalletOf(c.player.country)}, {"withdrawTypeIcon", seed["withdrawTypeIcon"]},
                {"video", seed["video"]}, {"rewardType", form.value("rewardType", 1)}, {"ecpmItems", seed["ecpmItems"]}};
  });
  Add("POST", G + "/api/new_user_envelope/take_coin", [this](Call& c) {
    if (ledger_.Claimed(c.player.id, "envelope", "coin")) throw ApiError(1, "already taken");
    ledger_.Claim(c.player.id, "envelope", "coin");
    // Marks the envelope as granted even if the player never opened it, so a later GrantEnvelope
    // cannot add the cash after the coins were taken.
    if (!ledger_.Claimed(c.player.id, "envelope", "granted")) ledger_.Claim(c.player.id, "envelope", "granted");
    // Conversion empties the cash side, so the envelope cannot be cashed out afterwards. The coins
    // paid are the fixed envelopeCoin, not the cash times the rate.
    ledger_.SetBalance(c.player.id, "new_user_envelope", 0);
    double add = Limit("envelopeCoin");
    return Json{{"addCoin", add}, {"coin", ledger_.Add(c.player.id, kGold, add)}};
  });

  // The daily bonus offers the one envelope of /api/new_user_envelope until it is cashed out or converted.
  Add("POST", G + "/api/daily_bonus", [this](Call& c) {
    const Json& seed = Seed("dailyBonus");
    // Calling GrantEnvelope may itself make the grant. Once the envelope is gone, the reply still
    // shows the configured envelopeCash as its amount, since the balance is 0.
    const bool envelopeGone = GrantEnvelope(c.player) <= 0;
    double total = 0;
    for (const Withdrawal& w : ledger_.Withdrawals(c.player.id))
      if (w.businessCode == "daily_bonus") total += w.amount;
    return Json{{"isTakeEnvelope", envelopeGone ? 1 : 0}, {"envelopeVideo", seed["envelopeVideo"]},
                {"newUserEnvelopeAmount", envelopeGone ? Limit("envelopeCash") : ledger_.Balance(c.player.id, "new_user_envelope")},
                {"isTakeBonus", ledger_.ClaimedOn(c.player.id, "daily_bonus", "1", ledger_.Today()) ? 1 : 0},
                {"bonusVideo", seed["bonusVideo"]}, {"dailyBonusAmount", Limit("dailyBonusAmount")},
                {"dailyBonusTotalAmount", Round2(total)}, {"minWithdrawAmount", seed["minWithdrawAmount"]},
                {"myRank", seed["myRank"]}, {"rankList", seed["rankList"]}, {"curTime", ledger_.NowSeconds()},
                {"isLocalZone", 0}, {"envelopeRewardType", seed["envelopeRewardType"]},
                {"ecpmItems", Seed("newUserEnvelope")["ecpmItems"]}};
  });

  Add("GET", G + "/api/guess_color", [this](Call& c) {
    int plays = static_cast<int>(ledger_.Counter(c.player.id, "guess_color"));
    Json history = Json::array();
    std::vector<std::string> items = ledger_.ClaimItems(c.player.id, "guess_color");
    // Sends the last ten results, oldest of them first: with 23 items k runs from 13 to 22. The
    // size test keeps the unsigned subtraction from wrapping when there are fewer than ten. stoi
    // relies on the play route storing plain integers.
    for (size_t k = items.size() > 10 ? items.size() - 10 : 0; k < items.size(); ++k) history.push_back(std::stoi(items[k]));
    // freeTimes is the allowance; the client compares it with playTimes.
    return Json{{"freeTimes", static_cast<int>(Limit("guessColorFree"))}, {"playTimes", plays},
                {"rewardHistory", history}};
  });
  Add("POST", G + "/api/guess_color/play", [this](Call& c) {
    std::int64_t choice = IntOf(c.Data(), "chooseIndex");
    if (choice < 1 || choice > 4) throw ApiError(1, "chooseIndex must be 1..4");
    // plays is read before the bump and used below as both table index and draw seed, so the first
    // play of the day is number 0.
    double plays = ledger_.Counter(c.player.id, "guess_color");
    if (plays >= Limit("guessColorPerDay")) throw ApiError(1, "no plays left today");
    ledger_.Bump(c.player.id, "guess_color");
    // The outcome: a reward type set through the control surface (once), else the seed's table by play, else a
    // seeded draw paying coins on a hit.
    int rewardType = -1;
    // As with the wheel, the device's own key goes before "*", and a preset is cleared as soon as
    // it is read.
    for (const std::string& key : {"guess_next:" + c.player.deviceId, std::string("guess_next:*")}) {
      auto chosen = ledger_.Meta(key);
      if (!chosen || chosen->empty()) continue;
      ledger_.SetMeta(key, "");
      rewardType = std::stoi(*chosen);
      break;
    }
    const Json& seed = Seed("guessColor");
    Json table = seed.contains("outcomes") ? seed["outcomes"] : Json::array();
    // The table repeats by play: with three entries, the fifth play (plays 4) takes index 1. An
    // entry that is not an integer leaves the type at -1 and so falls to the draw; integers are
    // held to 0..3.
    if (rewardType < 0 && table.is_array() && !table.empty() && table[static_cast<size_t>(plays) % table.size()].is_number_integer())
      rewardType = std::clamp(table[static_cast<size_t>(plays) % table.size()].get<int>(), 0, 3);
    int result;
    if (rewardType < 0) {
      // Player, day and play number fix the draw, so it can be repeated. The result is 1..4 and a
      // hit needs it to equal the choice, about one play in four.
      std::mt19937_64 rng(static_cast<std::uint64_t>(c.player.id) * 7919u +
                          static_cast<std::uint64_t>(ledger_.Today()) * 31u + static_cast<std::uint64_t>(plays));
      result = static_cast<int>(rng() % 4) + 1;
      rewardType = result == choice ? 1 : 0;
    } else {
      // The type is already fixed here, so the shown result is made to fit it. A miss shows the
      // next index, wrapping round (choice 2 gives 3, choice 4 gives 1), which cannot equal the
      // choice; a win shows the choice itself.
      result = rewardType == 0 ? static_cast<int>(choice % 4) + 1 : static_cast<int>(choice);
    }
    // Each play's result is kept as a claim item; this is the list the history above is read from.
    ledger_.Claim(c.player.id, "guess_color", std::to_string(result));
    double add = rewardType == 1 || rewardType == 3 ? Limit("guessColorCoin") : 0.0;
    double cash = rewardType == 2 ? Limit("guessColorCash") : 0.0;
    // Cash won here joins the wheel's account, so the withdraw list offers both as one sum.
    if (cash > 0) ledger_.Add(c.player.id, "new_lucky_wheel", cash);
    // Local coins (type 3) are the device's own: the server reports them and books nothing.
    double coin = rewardType == 1 ? ledger_.Add(c.player.id, kGold, add) : ledger_.Balance(c.player.id, kGold);
    return Json{{"addBonus", 0.0}, {"addCoin", add}, {"bonus", TodayBonus(c.player)}, {"coin", coin}, {"rate", 1.0},
                {"result", result}, {"rewardType", rewardType}, {"wheelId", 0}, {"withdrawAmount", cash}};
  });

  Add("POST", G + "/api/activity/redeem", [this](Call& c) {
    std::string code = TextOf(c.Data(), "redeemCode");
    const Json& codes = Seed("redeemCodes");
    // This test must come before codes[code]: indexing a const object with a missing key is
    // undefined behaviour.
    if (!codes.contains(code)) throw ApiError(1, "invalid redeem code");
    // An expired code answers code 0 with result 0 and books nothing.
    if (codes[code].value("expired", 0) != 0) return Json{{"addCoin", 0}, {"addBonus", 0}, {"result", 0}, {"type", 0}};
    if (ledger_.Claimed(c.player.id, "redeem", code)) throw ApiError(1, "already redeemed");
    // The claim is per player and code, so each player can use a code once, and it comes before
    // the three bookings.
    ledger_.Claim(c.player.id, "redeem", code);
    const Json& r = codes[code];
    ledger_.Add(c.player.id, kGold, r.value("addCoin", 0.0));
    // A redeemed bonus is earned today, as a video's is.
    ledger_.Add(c.player.id, "bonus_pool", r.value("addBonus", 0.0));
    ledger_.Bump(c.player.id, "bonus_earned", r.value("addBonus", 0.0));
    return Json{{"addCoin", r["addCoin"]}, {"addBonus", r["addBonus"]}, {"result", 1}, {"type", r["type"]}};
  });
}

}  // namespace standin
