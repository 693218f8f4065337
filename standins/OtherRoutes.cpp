// Cash-out, account, pay, coin, common and attribution services, the partner APIs and the stand-in coin bookings.
#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "standins/RouteHelpers.h"
#include "standins/Signing.h"
#include "standins/WithdrawRules.h"

namespace standin {
using namespace routes;

namespace {
const std::string kAccount = "/overseas_account_service", kPay = "/overseas_pay_service",
                  kCoin = "/overseas_coin_service", kCommon = "/overseas_common_service",
                  kAttribution = "/overseas_attribution_service";

// Withdraw codes that draw on a cash account of the same name with the fixed option id 1.
const std::set<std::string> kCashCodes = {"new_user_envelope", "bonus_pool", "newcomer_task", "old_invited",
                                          "new_lucky_wheel", "coin_wall", "daily_bonus"};

// Amounts leave as text with two decimals, so 2.5 is sent as "2.50".
std::string Fixed2(double v) {
  std::ostringstream ss;
  ss.setf(std::ios::fixed);
  ss.precision(2);
  ss << v;
  return ss.str();
}

// Under review until a day has passed, then paid; a state set through the control surface wins.
int TransferStatus(const Withdrawal& w, std::int64_t now) { return w.status != 0 ? w.status : now - w.time >= 86400 ? 2 : 0; }

// Empty parts are dropped: "a,,b," gives a and b, and an empty text gives an empty list.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  for (std::string part; std::getline(ss, part, sep);)
    if (!part.empty()) out.push_back(part);
  return out;
}
}  // namespace

// Falls back to the "default" row when the currency has no row and also when its row lacks this
// code. The result is a reference, and WithdrawApply keeps its address, so the empty answer is a
// static array and not a temporary.
const Json& Services::WithdrawOptions(const Player& p, const std::string& code) const {
  static const Json none = Json::array();
  const Json& table = Seed("withdrawOptions");
  const std::string currency = Currency(p.country).first;
  auto row = table.find(currency);
  if (row == table.end() || !row->contains(code)) row = table.find("default");
  if (row == table.end() || !row->is_object()) return none;
  auto options = row->find(code);
  return options == row->end() ? none : *options;
}

// Runs in four stages: general checks, the rules and charge of the business code, the payout
// channel with the duplicate test, and the booking. Balances are already changed when the third
// stage throws, and nothing here puts them back, so keeping them whole takes a surrounding
// transaction that is rolled back on ApiError.
Json Services::WithdrawApply(const Player& p, const Json& body) {
  double amount = AmountOf(body, "amount");
  std::string code = TextOf(body, "businessCode");
  std::int64_t id = IntOf(body, "id");
  const Json& typeValue = Member(body, "withdrawType");
  if (!typeValue.is_string() && !typeValue.is_null()) throw ApiError(kErrBadBody, "withdrawType must be a text");
  // A null type becomes empty text, which CheckPayoutChannel treats as payout by e-mail.
  std::string withdrawType = typeValue.is_string() ? typeValue.get<std::string>() : "";
  if (amount < 0) throw ApiError(1, "bad amount");
  // The day's count runs over the player's withdrawals of every business code together.
  if (ledger_.WithdrawCountOn(p.id, ledger_.Today()) >= Limit("withdrawPerDay")) throw ApiError(104, "daily withdraw limit");
  CheckInviteWithdraw(p, code, amount);

  // Options with their own table: the server's amount must match the asked amount.
  const Json* options = code == "ad_rebate" ? &Seed("mall")["items"]
                        : code == "custom_withdraw" ? &Seed("customMall")["items"]
                        : code == "invitation" ? &WithdrawOptions(p, code)
                        : code == "daily_task" ? &Seed("dailyTask")["withdrawAmounts"] : nullptr;
  if (options) {
    const Json* item = FindBy(*options, "id", id);
    if (!item) throw ApiError(1, "unknown withdraw option");
    // Both amounts are doubles that have come through JSON, so they are compared with a tolerance.
    if (std::abs(item->value("amount", 0.0) - amount) > 1e-6) throw ApiError(1, "amount does not match the option");
    int times = ledger_.WithdrawCount(p.id, code, id);
    // An option without maxWithdrawTimes may be repeated. The count covers the player's whole
    // history, so the daily_task rule on the next line allows one withdrawal per option id for
    // good, not one per day.
    if (item->contains("maxWithdrawTimes") && times >= item->value("maxWithdrawTimes", 0)) throw ApiError(103, "withdraw times used up");
    if (code == "daily_task" && times > 0) throw ApiError(103, "withdraw times used up");
    if (code == "ad_rebate" || code == "custom_withdraw") {
      const char* mallKey = code == "ad_rebate" ? "mall" : "customMall";
      // Level tasks are left to the client; the others are judged here.
      double videos = 0;
      const Json page = WithdrawPage(p, mallKey, code, false);
      for (const Json& shown : page["withdrawItems"]) {
        if (shown["id"] != (*item)["id"]) continue;
        for (const Json& t : shown["tasks"]) {
          if (t.value("gameCode", "") == "level") continue;
          // A task is met once currentLevel reaches levels, so 5 of 5 passes and 4 of 5 refuses
          // the withdrawal.
          if (t.value("currentLevel", 0) < t.value("levels", 0)) throw ApiError(106, "withdraw conditions not met");
          // Adds up the video counts this item asks for: adNumDaily tasks of 5 and 3 make 8. They
          // are booked under ad_num_used only after the coin checks have passed.
          if (t.value("gameCode", "") == "adNumDaily") videos += t.value("levels", 0);
        }
      }
      // Gift cards and goods go to a bound account of their own kind.
      const int kind = item->value("type", 1);
      if ((kind == 2 && withdrawType != "giftcard") || (kind == 3 && withdrawType != "goods"))
        throw ApiError(1, kind == 2 ? "a gift card needs a giftcard account" : "goods need a goods account");
      if (code == "custom_withdraw") {
        // Paid from the player's game coin (amount / exchange of it), so the same coins pay once.
        const double exchange = Seed("customMall").value("exchange", 0.0);
        if (exchange <= 0) throw ApiError(1, "the currency mall has no exchange");
        // At an exchange of 0.001, an amount of 2 costs 2000 game coins.
        const double cost = amount / exchange, coins = ledger_.Balance(p.id, kGameCoinAccount);
        if (item->value("unCheck", 0) != 1 && !Covers(coins, cost)) throw ApiError(105, "not enough game coins");
        // An item with unCheck 1 skips the cover test but still takes coins, down to zero at most:
        // a cost of 2000 against 500 coins leaves 0. The clamp is why this sets the balance
        // instead of adding a negative delta.
        ledger_.SetBalance(p.id, kGameCoinAccount, std::max(0.0, coins - cost));
      } else if (item->value("unCheck", 0) != 1) {
        // Here the rate multiplies where the currency mall's exchange divides: at 10000, an amount
        // of 0.5 costs 5000 coins. An unCheck item on this side takes no coins.
        double cost = amount * Seed("mall").value("rate", 10000.0);
        if (!Covers(ledger_.Balance(p.id, "coin"), cost)) throw ApiError(105, "not enough coins");
        ledger_.Add(p.id, "coin", -cost);
      }
      if (videos > 0) ledger_.Bump(p.id, "ad_num_used", videos);
    } else if (code != "daily_task") {
      // Of the codes with an option table only invitation gets here, and it draws on the account
      // of the same name. A daily_task withdrawal draws on no balance.
      if (!Covers(ledger_.Balance(p.id, code), amount)) throw ApiError(105, "balance too low");
      ledger_.Add(p.id, code, -amount);
    }
  } else if (code == "daily_bonus") {
    if (id != 1) throw ApiError(1, "unknown withdraw option");
    if (ledger_.ClaimedOn(p.id, "daily_bonus", "1", ledger_.Today())) throw ApiError(103, "today's bonus already taken");
    // The amount is only capped, not matched, so the player may ask for less; the claim still uses
    // up the whole day.
    if (amount > Limit("dailyBonusAmount") + 1e-6) throw ApiError(105, "amount above today's bonus");
    ledger_.Claim(p.id, "daily_bonus", "1", amount);
  } else if (code == "bonus_pool") {
    // Yesterday's bonus in coins, paid once a day as coins / rate.
    if (id != 1) throw ApiError(1, "unknown withdraw option");
    const Json& pool = Seed("bonusPool");
    const std::int64_t today = ledger_.Today();
    // No claim is written for this code, so the withdrawals themselves show whether today's
    // payment was made.
    for (const Withdrawal& w : ledger_.Withdrawals(p.id))
      if (w.businessCode == code && w.time / 86400 == today) throw ApiError(103, "yesterday's bonus already taken");
    const double rate = pool.value("rate", 0.0), yesterday = ledger_.Counter(p.id, "bonus_earned", today - 1);
    // With a rate of 10000 and 25000 coins earned yesterday, the cash is 2.5 and the request must
    // name that amount. A missing or zero rate gives 0 and ends in the minimum error.
    const double cash = rate > 0 ? yesterday / rate : 0;
    if (cash <= 0 || cash + 1e-9 < pool.value("minAmount", 0.0)) throw ApiError(106, "below the minimum");
    if (std::abs(cash - amount) > 1e-6) throw ApiError(1, "amount does not match yesterday's bonus");
    // The account is charged in coins, so the example takes 25000 from it and not 2.5.
    ledger_.Add(p.id, code, -yesterday);
  } else if (code == "new_user_envelope") {
    // Settles the whole envelope once, whatever amount the caller sends (converted cash, the coins, or 0).
    if (id != 1) throw ApiError(1, "unknown withdraw option");
    const double cash = ledger_.Balance(p.id, code);
    if (cash <= 0) throw ApiError(105, "no envelope to withdraw");
    ledger_.SetBalance(p.id, code, 0);
    // Replacing the asked amount makes the duplicate test and the booked withdrawal use what was
    // really paid. A repeated apply already fails above, since the envelope is then 0.
    amount = cash;
  } else if (kCashCodes.count(code)) {
    // kCashCodes also holds daily_bonus, bonus_pool and new_user_envelope. Their own branches must
    // stay ahead of this one, or they would be paid as plain balance withdrawals.
    if (id != 1) throw ApiError(1, "unknown withdraw option");
    if (!Covers(ledger_.Balance(p.id, code), amount)) throw ApiError(105, "balance too low");
    ledger_.Add(p.id, code, -amount);
  } else {
    throw ApiError(1, "unknown businessCode");
  }
  const std::string payee = CheckPayoutChannel(p, withdrawType);
  // The same apply again within the window (a repeated tap, a resent request) books nothing.
  const std::int64_t now = ledger_.NowSeconds(), window = static_cast<std::int64_t>(Limit("duplicateWithdrawSeconds"));
  for (const Withdrawal& old : ledger_.Withdrawals(p.id))
    if (old.businessCode == code && old.itemId == id && std::abs(old.amount - amount) < 1e-9 &&
        old.withdrawType == withdrawType && now - old.time < window)
      throw ApiError(kErrDuplicateWithdraw, "duplicate withdraw apply");
  Withdrawal w;
  w.businessCode = code;
  w.itemId = id;
  w.amount = amount;
  w.withdrawType = withdrawType;
  w.payee = payee;
  // Id and time are left unset in w because the ledger assigns both.
  return Json{{"id", ledger_.AddWithdrawal(p.id, w)}};
}

// Returns the account to be paid, or throws when the channel cannot be used. Wallet channels need
// a bound wallet, and a name that is neither a card nor a wallet channel ends at the e-mail
// address.
std::string Services::CheckPayoutChannel(const Player& p, const std::string& channel) {
  if (channel == "CreditCard") {
    if (Currency(p.country).first != "USD") throw ApiError(1, "CreditCard is for USD players");
    return "";
  }
  if (WithdrawRules::IsWalletChannel(channel)) {
    for (const Wallet& w : ledger_.Wallets(p.id))
      if (w.withdrawType == channel) return w.payeeAccount;
    throw ApiError(1, "payout channel not bound");
  }
  // The e-mail road: no channel, or the caller's own such as "Paypal".
  const std::string email = ledger_.PlayerById(p.id).value_or(p).email;
  if (email.empty()) throw ApiError(1, "no e-mail bound");
  return email;
}

// Takes a comma-separated list of business codes. The total covers the matching withdrawals in
// whatever state, those under review included, while a transfer time appears only on paid ones and
// is always one day after the apply.
Json Services::WithdrawRecords(const Player& p, const std::string& codes) {
  std::vector<std::string> wanted = Split(codes, ',');
  Json beans = Json::array();
  double total = 0;
  const std::int64_t now = ledger_.NowSeconds();
  for (const Withdrawal& w : ledger_.Withdrawals(p.id)) {
    if (std::find(wanted.begin(), wanted.end(), w.businessCode) == wanted.end()) continue;
    int status = TransferStatus(w, now);
    bool paid = status == 2;
    total += w.amount;
    beans.push_back({{"amount", Fixed2(w.amount)}, {"autoCheckStatus", 1}, {"ctime", TimeText(w.time)},
                     {"manualCheckStatus", paid ? 1 : 0}, {"remark", ""}, {"rewardType", 1}, {"transferRemark", ""},
                     {"transferStatus", status}, {"transferTime", paid ? TimeText(w.time + 86400) : ""},
                     {"withdrawType", w.withdrawType}});
  }
  auto [currency, symbol] = Currency(p.country);
  return Json{{"amountTotal", Fixed2(total)}, {"beanList", beans}, {"currency", currency}, {"symbol", symbol}};
}

Json Services::CreditCard(const Player& p) {
  // No card before the first card withdrawal; then the seed card holding what was paid to it.
  bool any = false;
  double paid = 0;
  const std::int64_t now = ledger_.NowSeconds();
  for (const Withdrawal& w : ledger_.Withdrawals(p.id)) {
    if (w.withdrawType != "CreditCard") continue;
    any = true;
    if (TransferStatus(w, now) == 2) paid += w.amount;
  }
  // Becomes JSON null. A card withdrawal still under review is enough to show the card, with the
  // amount "0.00".
  if (!any) return nullptr;
  // Works on a copy, so the amount written below does not alter the seed.
  Json card = Seed("creditCard");
  card["amount"] = Fixed2(paid);
  return card;
}

// Books coins in or out of one sysCode's account and logs the booking as a claim. The count must
// be positive, so the direction comes from add alone, and only a subtraction has to be covered.
Json Services::StandinCoin(Call& c, bool add) {
  const Json& d = c.Data();
  std::string sysCode = TextOf(d, "sysCode"), coinCode = TextOf(d, "coinCode");
  std::string backup = d.contains("backup") && d["backup"].is_string() ? d["backup"].get<std::string>() : "";
  double count = AmountOf(d, "coinCount");
  const Json* cfg = FindBy(Seed("coinService")["configList"], "sysCode", sysCode);
  if (!cfg) throw ApiError(1, "unknown sysCode");
  if (count <= 0) throw ApiError(1, "coinCount must be positive");
  // The prefix keeps these accounts apart from ones such as "coin"; getUserCoinInfo and
  // generateCoin build the same name and must change with it.
  const std::string account = "sys:" + sysCode;
  double before = ledger_.Balance(c.player.id, account);
  if (!add && !Covers(before, count)) throw ApiError(1, "not enough coins");
  double after = ledger_.Add(c.player.id, account, add ? count : -count);
  // Player, second and number of earlier bookings, for instance 4300000001-1700000000-3. The count
  // keeps two bookings within one second apart, so it has to be taken before the Claim below adds
  // to it.
  std::string requestNo = std::to_string(c.player.id) + "-" + std::to_string(ledger_.NowSeconds()) + "-" +
                          std::to_string(ledger_.ClaimCount(c.player.id, "coin_booking"));
  ledger_.Claim(c.player.id, "coin_booking", requestNo, add ? count : -count);
  return Json{{"optCoin", count}, {"userCoin", *cfg},
              {"userCoinDetail", {{"backup", backup}, {"requestNo", requestNo}, {"beforeCoin", before},
                                  {"actualCoin", after}, {"operateCoin", add ? count : -count}}}};
}

// The handlers capture this, so the Services object must outlive the routes it registers. Most of
// them report a refusal by throwing ApiError, whereas the partner handlers near the end build
// their own error replies.
void Services::RegisterOtherRoutes() {
  // Account service.
  Add("POST", kAccount + "/api/account/bindEmail", [this](Call& c) {
    std::string email = TextOf(c.Data(), "email");
    if (!WithdrawRules::IsEmail(email)) throw ApiError(1, "invalid e-mail address");
    ledger_.SetEmail(c.player.id, email);
    return Json::object();
  });
  Add("GET", kAccount + "/api/assist/update_country", [this](Call& c) {
    // An empty or absent assistPassword in the seed closes the route: without the second test, a
    // request with no pw would match it.
    if (c.Param("pw") != rawSeed_.value("assistPassword", "") || rawSeed_.value("assistPassword", "").empty())
      throw ApiError(1, "wrong password");
    if (c.Param("userId") != std::to_string(c.player.id)) throw ApiError(1, "userId does not match");
    std::string country = c.Param("country");
    // Upper-casing comes before the check and the store, so "us" is kept as "US". The casts are
    // needed because toupper and isalpha are undefined for negative char values.
    for (char& ch : country) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The length test comes first, so both index reads stay inside the text.
    if (country.size() != 2 || !std::isalpha(static_cast<unsigned char>(country[0])) ||
        !std::isalpha(static_cast<unsigned char>(country[1])))
      throw ApiError(1, "bad country");
    ledger_.SetCountry(c.player.id, country);
    return Json::object();
  });

  // Pay service.
  Add("POST", kPay + "/api/withdraw_account", [this](Call& c) {
    Json out = Json::array();
    for (const Wallet& w : ledger_.Wallets(c.player.id))
      out.push_back({{"withdrawType", w.withdrawType},
                     {"exts", {{"payeeName", w.payeeName}, {"payeeAccount", w.payeeAccount}}}});
    return out;
  });
  Add("POST", kPay + "/api/withdraw_account/bind", [this](Call& c) {
    const Json& exts = Member(c.Body(), "exts");
    Wallet w{TextOf(c.Body(), "withdrawType"), TextOf(exts, "payeeAccount"),
             exts.contains("payeeName") && exts["payeeName"].is_string() ? exts["payeeName"].get<std::string>() : ""};
    // The offer depends on the currency of the player's present country, so a wallet bound earlier
    // is not judged again when the country changes.
    if (!WithdrawRules::Offers(Currency(c.player.country).first, w.withdrawType))
      throw ApiError(1, "channel not offered for the player's currency");
    if (!WithdrawRules::AccountFits(w.withdrawType, w.payeeAccount)) throw ApiError(1, "bad account");
    // The limit counts bytes, so a name in a multi-byte script reaches it with fewer than 45
    // characters.
    if (w.payeeName.size() > 45) throw ApiError(1, "bad payee name");
    for (const Wallet& old : ledger_.Wallets(c.player.id))
      if (old.withdrawType == w.withdrawType && old.binds >= Limit("walletBinds")) throw ApiError(101, "bind limit");
    ledger_.BindWallet(c.player.id, w);
    return Json::object();
  });
  Add("POST", kPay + "/api/pointsWithdraw/withdrawRecord",
      [this](Call& c) { return WithdrawRecords(c.player, TextOf(c.Data(), "sysCode")); });
  Add("POST", kPay + "/api/withdraw_account/creditCardInfo", [this](Call& c) { return CreditCard(c.player); });
  Add("POST", kPay + "/api/pointsWithdraw/page", [](Call& c) {
    TextOf(c.Data(), "sysCode");
    return Json::object();
  });

  // Common service.
  Add("POST", kCommon + "/api/score/getByPrdId", [this](Call&) {
    Json out = {{"prdId", prdId_}};
    // The seed's rate entries are copied beside prdId, and an entry of that same name would
    // replace it.
    for (const auto& [k, v] : Seed("rate").items()) out[k] = v;
    return out;
  });

  // Attribution service.
  Add("POST", kAttribution + "/internal/adjust/clientAttribution", [this](Call& c) {
    const Json& d = c.Data();
    // The label is JSON inside a JSON string and needs a second parse. Malformed or too deeply
    // nested text comes back discarded, which is not an object, so one test covers these cases.
    Json label = ParseJson(TextOf(d, "clickLabel"));
    if (!label.is_object()) throw ApiError(kErrBadBody, "clickLabel must hold a JSON object");
    ledger_.Claim(c.player.id, "attribution", TextOf(d, "network") + "/" + TextOf(d, "trackerName"));
    return Json::object();
  });

  // Coin service.
  auto coinConfig = [this](const std::string& sysCode) {
    // Shared by the coin handlers below, which copy this lambda because the local variable is gone
    // once registration returns. It hands back a copy of the entry.
    const Json* cfg = FindBy(Seed("coinService")["configList"], "sysCode", sysCode);
    if (!cfg) throw ApiError(1, "unknown sysCode");
    return *cfg;
  };
  Add("POST", kCoin + "/api/coin/config/getCoinConfigList",
      [this](Call&) { return Json{{"configList", Seed("coinService")["configList"]}}; });
  Add("POST", kCoin + "/api/user/coin/getUserCoinInfo", [this, coinConfig](Call& c) {
    std::string sysCode = TextOf(c.Data(), "sysCode");
    Json cfg = coinConfig(sysCode);
    double coin = ledger_.Balance(c.player.id, "sys:" + sysCode), convert = cfg.value("convertCoin", 0.0);
    // The balance is coins divided by convertCoin: 2500 coins at 1000 show as "2.50". A missing or
    // zero convertCoin gives "0.00" instead of a division by zero.
    return Json{{"userCoin", {{"coin", coin}, {"sysCode", sysCode}, {"totalAdd", ledger_.TotalAdd(c.player.id, "sys:" + sysCode)},
                              {"convertCoin", convert}, {"balance", Fixed2(convert > 0 ? coin / convert : 0.0)}}}};
  });
  Add("POST", kCoin + "/api/user/coin/generateCoin", [this, coinConfig](Call& c) {
    std::string sysCode = TextOf(c.Data(), "sysCode");
    // The returned entry is dropped; the call is made to refuse an unknown sysCode.
    coinConfig(sysCode);
    if (TextOf(c.Data(), "coinCode").empty()) throw ApiError(1, "coinCode needed");
    // Nothing is credited here: the reply is the current balance as a bare JSON number.
    return Json(ledger_.Balance(c.player.id, "sys:" + sysCode));
  });
  Add("POST", kCoin + "/api/coin/config/getCoinConfig",
      [coinConfig](Call& c) { return Json{{"coinConfig", coinConfig(TextOf(c.Data(), "sysCode"))}}; });
  // Bookings of the Android layer's coin operations (not sent by the system itself).
  Add("POST", kCoin + "/api/user/coin/addUserScore", [this](Call& c) { return StandinCoin(c, true); });
  Add("POST", kCoin + "/api/user/coin/subUserScore", [this](Call& c) { return StandinCoin(c, false); });

  // Partner APIs: their own reply forms, no reward-server header; served bare and under the partner's prefix.
  Route materials = [this](Call& c) {
    // Reports the mismatch in the partner's own form, with an empty list as data, rather than
    // through ApiError.
    if (c.Param("app_key") != Seed("clientJson")["OKSpin"].value("AppKey", ""))
      return Json{{"code", 1}, {"msg", "unknown app_key"}, {"data", Json::array()}};
    return Json{{"code", 0}, {"msg", ""}, {"data", Seed("okspinMaterials")}};
  };
  Route rta = [this](Call& c) {
    // Stops at the first missing name in this order; an empty value counts as missing. Either gaid
    // or idfa then satisfies the device test that follows.
    for (const char* key : {"app_key", "timestamp", "sign_method", "country", "member_id", "campaign_id_list", "sign"})
      if (c.Param(key).empty()) return Json{{"code", "MissingParameter"}, {"message", std::string("missing ") + key}};
    if (c.Param("gaid").empty() && c.Param("idfa").empty())
      return Json{{"code", "MissingParameter"}, {"message", "missing gaid"}};
    // This check, the member check and the signature check are each skipped while their option is
    // empty.
    if (!options_.lazadaAppKey.empty() && c.Param("app_key") != options_.lazadaAppKey)
      return Json{{"code", "InvalidAppKey"}, {"message", "unknown app_key"}};
    if (!options_.lazadaMemberId.empty() && c.Param("member_id") != options_.lazadaMemberId)
      return Json{{"code", "InvalidParameter"}, {"message", "member_id"}};
    if (!options_.lazadaSecret.empty()) {
      std::vector<std::pair<std::string, std::string>> sorted;
      for (const auto& kv : c.req.params)
        if (kv.first != "sign") sorted.push_back(kv);
      // Pairs sort by key and then by value, so the signed text does not depend on the order of
      // the request.
      std::sort(sorted.begin(), sorted.end());
      // The signed path leaves out the /rest of the route. Keys and values follow without
      // separators, so app_key=1 and country=US give /marketing/rta/adrequestapp_key1countryUS.
      // The sign itself and empty values stay out.
      std::string text = "/marketing/rta/adrequest";
      for (const auto& [k, v] : sorted)
        if (!k.empty() && !v.empty()) text += k + v;
      if (!SameText(c.Param("sign"), HmacSha256Hex(options_.lazadaSecret, text)))
        return Json{{"code", "IncompleteSignature"}, {"message", "sign does not match"}};
    }
    Json ids = ParseJson(c.Param("campaign_id_list"));
    if (!ids.is_array()) return Json{{"code", "InvalidParameter"}, {"message", "campaign_id_list"}};
    Json targets = Json::array();
    for (const Json& t : Seed("lazada")["targets"])
      if (std::find(ids.begin(), ids.end(), t["campaign_id"]) != ids.end()) targets.push_back(t);
    return Json{{"code", "0"}, {"data", {{"target_list", targets}, {"token", Seed("lazada")["token"]}}}};
  };
  for (const char* prefix : {"", "/okspin"}) Add("GET", std::string(prefix) + "/v1/materials/get", materials);
  for (const char* prefix : {"", "/lazada"}) Add("GET", std::string(prefix) + "/rest/marketing/rta/adrequest", rta);
  // The campaign table's tracking links.
  for (const char* link : {"impression", "click", "clicktracking"})
    Add("GET", std::string("/lazada/track/") + link, [](Call& c) { return Json{{"code", "0"}, {"campaign", c.Param("campaign")}}; });
}

}  // namespace standin
