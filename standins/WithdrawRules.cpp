/*
 * Decides which payout channels a currency has and whether an account text has the form a channel
 * takes. Two constant tables, each built on first use, hold the answers: Offers reads the currency
 * table and AccountFits the form table. Neither checks the other's half, so a channel must be
 * spelled alike in both tables.
 */
#include "standins/WithdrawRules.h"

#include <map>
#include <regex>
#include <set>
#include <vector>

namespace standin {

namespace {

struct Form {
  std::vector<std::string> patterns;  // any one must match
  // In bytes; where patterns differ it has to fit the longest, as with LAZADA's phone number or
  // e-mail.
  size_t maxLength;
};

// Copied into the table on the first Forms call, which must therefore come after this string is
// initialised.
const std::string kEmail = R"(^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)";

const std::map<std::string, Form>& Forms() {
  static const std::map<std::string, Form> forms = {
      {"DANA", {{"^08[0-9]{7,12}$"}, 14}},
      {"OVO", {{"^08[0-9]{7,12}$", "^8[0-9]{8,13}$"}, 14}},
      {"PagBank", {{kEmail}, 254}},
      {"TrueMoney", {{"^0[0-9]{9}$"}, 10}},
      {"YooMoney", {{"^[0-9]{11,20}$"}, 20}},
      {"CarrierBilling-NG", {{"^234[0-9]{10}$"}, 13}},
      {"CarrierBilling", {{"^234[0-9]{10}$"}, 13}},
      {"LAZADA", {{"^09[0-9]{9}$", kEmail}, 254}},
      {"giftcard", {{kEmail}, 254}},
      {"goods", {{kEmail}, 254}},
  };
  return forms;
}

const std::map<std::string, std::set<std::string>>& Offered() {
  static const std::map<std::string, std::set<std::string>> offered = {
      {"IDR", {"DANA", "OVO"}},       {"BRL", {"PagBank"}},  {"THB", {"TrueMoney"}},
      {"RUB", {"YooMoney"}},          {"NGN", {"CarrierBilling-NG", "CarrierBilling"}},
      {"PHP", {"LAZADA"}},
  };
  return offered;
}

bool Ascii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

bool WithdrawRules::IsWalletChannel(const std::string& channel) { return Forms().count(channel) != 0; }

bool WithdrawRules::Offers(const std::string& currency, const std::string& channel) {
  // Answered before the lookup, so these two hold even for a currency the table lacks.
  if (channel == "giftcard" || channel == "goods") return true;
  auto it = Offered().find(currency);
  return it != Offered().end() && it->second.count(channel) != 0;
}

bool WithdrawRules::AccountFits(const std::string& channel, const std::string& account) {
  auto it = Forms().find(channel);
  // Length is tested before matching, which bounds the work and recursion depth a regex can need.
  if (it == Forms().end() || account.size() > it->second.maxLength || !Ascii(account)) return false;
  // The whole text must match one pattern: "812345678" fails DANA's, but passes OVO's second, an 8
  // and eight more digits.
  for (const std::string& p : it->second.patterns)
    if (std::regex_match(account, std::regex(p))) return true;
  return false;
}

bool WithdrawRules::IsEmail(const std::string& text) {
  static const std::regex email(kEmail);
  return text.size() <= 254 && Ascii(text) && std::regex_match(text, email);
}

}  // namespace standin
