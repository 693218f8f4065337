/*
 * Holds the account rules of the withdraw views as data, so that one view can serve several
 * currencies. Each pattern and each member row is built once on first use and lives until the
 * program ends, which the rows' raw pattern pointers and the views' references to a row depend on.
 * Typed text goes through Accepts, while Pick chooses among the accounts already bound.
 */
#include "reward_sdk/scenes/cashout/WithdrawMembers.h"

#include <algorithm>

#include "reward_sdk/core/views/QXSDKViews.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

AccountPattern Make(const char* pattern, size_t maxLength) {
  return AccountPattern{std::regex(pattern, std::regex::ECMAScript), maxLength};
}

// The cast matters where char is signed: byte 0xC3 would be negative there and pass a plain
// comparison with 0x80.
bool IsAsciiText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool AccountPattern::Matches(const std::string& text) const {
  if (text.size() > maxLength || !IsAsciiText(text)) return false;
  return std::regex_match(text, pattern);
}

const AccountPattern& WithdrawPatterns::Email() {
  // Each dot, plus or hyphen must be followed by a word character, so two in a row or one at the
  // end are refused, and the domain needs at least one dot.
  static const AccountPattern p = Make(R"(^\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*$)", 254);
  return p;
}
const AccountPattern& WithdrawPatterns::IdrAccount1() {
  static const AccountPattern p = Make("^08[0-9]{7,12}$", 14);
  return p;
}
const AccountPattern& WithdrawPatterns::IdrAccount2() {
  // Takes the number without its leading 0; both IDR forms span 9 to 14 characters.
  static const AccountPattern p = Make("^8[0-9]{8,13}$", 14);
  return p;
}
const AccountPattern& WithdrawPatterns::IdrName() {
  static const AccountPattern p = Make("^[A-Za-z ]{3,45}$", 45);
  return p;
}
const AccountPattern& WithdrawPatterns::Thb() {
  static const AccountPattern p = Make("^0[0-9]{9}$", 10);
  return p;
}
const AccountPattern& WithdrawPatterns::Rub() {
  static const AccountPattern p = Make("^[0-9]{11,20}$", 20);
  return p;
}
const AccountPattern& WithdrawPatterns::Ngn() {
  static const AccountPattern p = Make("^234[0-9]{10}$", 13);
  return p;
}
const AccountPattern& WithdrawPatterns::Php() {
  static const AccountPattern p = Make("^09[0-9]{9}$", 11);
  return p;
}

void ShowInvalidAccountFormat() { QXToastView::Show("Invalid Account format", false, 2); }
void ShowInvalidNameFormat() { QXToastView::Show("Invalid Name format", false, 2); }

int WalletMember::InputLimit() const {
  int limit = 0;
  // PHP has patterns of 11 and 254 characters, so its input allows 255.
  for (const AccountPattern* p : patterns) limit = std::max(limit, p->InputLimit());
  return limit;
}

bool WalletMember::Accepts(const std::string& text) const {
  return std::any_of(patterns.begin(), patterns.end(), [&](const AccountPattern* p) { return p->Matches(text); });
}

std::optional<QXAccountInfo> WalletMember::Pick(const std::vector<QXAccountInfo>& accounts) const {
  // The position in the account list decides, not the order of channels: for NGN a later
  // CarrierBilling account beats an earlier CarrierBilling-NG one.
  for (auto it = accounts.rbegin(); it != accounts.rend(); ++it)
    if (std::find(channels.begin(), channels.end(), it->withdrawType) != channels.end()) return *it;
  return std::nullopt;
}

bool WalletMember::KnownAccountHolds(const std::optional<QXAccountInfo>& known, const std::string& shown) {
  // An empty stored payee never counts, otherwise an empty input would equal it and pass for the
  // known account.
  return known && !known->exts.payeeAccount.empty() && known->exts.payeeAccount == shown;
}

const WalletMember& WalletMember::BRL() {
  // The values follow the field order of WalletMember, and each guide row that of GuideStep, so a
  // field added in the middle of either struct shifts them here. The first guide row reports
  // br_withdraw_account2_pageshow.
  static const WalletMember m{
      SceneCommonType::Withdraw_BRL, {"PagBank"}, {&WithdrawPatterns::Email()}, true, "PagBank", true,
      "br.com.uol.ps.myaccount", "br", "PagBank_Click", "cashout.brlSignUpUrl", false,
      {{"btn_enter_click", "enterBg", "emailBg", false, false, {"account2"}, {}},
       {"btn_enter_cancle", "enterBg", "inputBg", true, false, {"account2"}, {}},
       {"btn_email_ok", "emailBg", "inputBg", false, false, {"email"}, {}},
       {"btn_email_cancel", "emailBg", "inputBg", true, false, {"account2"}, {}},
       {"btn_go_register", "", "", true, false, {}, {}},
       {"btn_register", "", "", true, false, {}, {}},
       {"btn_register_cancel", "registerBg", "", false, false, {}, {}}}};
  return m;
}

const WalletMember& WalletMember::PHP() {
  // Either 09 with nine more digits or an e-mail is accepted. The btn_go_register row sets
  // reportFirst, so LAZADA_Click goes out before the link opens.
  static const WalletMember m{
      SceneCommonType::Withdraw_PHP, {"LAZADA"}, {&WithdrawPatterns::Php(), &WithdrawPatterns::Email()}, false,
      "LAZADA", true, "com.lazada.android", "ph", "", "cashout.phpWalletUrl", false,
      {{"btn_enter_click", "enterBg", "inputBg", true, false, {"email"}, {"LAZADA_Click"}},
       {"btn_enter_cancle", "enterBg", "emailBg", false, false, {"account2"}, {}},
       {"btn_email_ok", "emailBg", "inputBg", false, false, {"email"}, {}},
       {"btn_email_cancel", "emailBg", "inputBg", true, false, {"email"}, {"LAZADA_Click"}},
       {"btn_go_register", "", "", true, true, {}, {"LAZADA_Click"}}}};
  return m;
}

const WalletMember& WalletMember::THB() {
  static const WalletMember m{SceneCommonType::Withdraw_THB, {"TrueMoney"}, {&WithdrawPatterns::Thb()}, false,
                              "TrueMoney", false, "", "", "", "", false, {}};
  return m;
}

const WalletMember& WalletMember::RUB() {
  static const WalletMember m{SceneCommonType::Withdraw_RUB, {"YooMoney"}, {&WithdrawPatterns::Rub()}, false,
                              "YooMoney", false, "", "", "", "", true, {}};
  return m;
}

const WalletMember& WalletMember::NGN() {
  // Accounts bound under either channel are found again, but a new one is bound as
  // CarrierBilling-NG.
  static const WalletMember m{SceneCommonType::Withdraw_NGN, {"CarrierBilling-NG", "CarrierBilling"},
                              {&WithdrawPatterns::Ngn()}, false, "CarrierBilling-NG", false, "", "", "", "",
                              false, {}};
  return m;
}

std::optional<size_t> IdrRules::Pick(const std::vector<QXAccountInfo>& accounts) {
  for (size_t i = 0; i < accounts.size(); ++i)
    if (accounts[i].withdrawType == "DANA" || accounts[i].withdrawType == "OVO") return i;
  return std::nullopt;
}

bool IdrRules::AccountAccepted(const std::string& account) {
  return WithdrawPatterns::IdrAccount1().Matches(account) || WithdrawPatterns::IdrAccount2().Matches(account);
}

bool IdrRules::NameAccepted(const std::string& name) { return WithdrawPatterns::IdrName().Matches(name); }

std::string IdrRules::BoundNumber(const std::string& channel, const std::string& number) {
  // With DANA, 8123456789 becomes 08123456789, while a number already in the 08 form stays as it
  // is. Any other text gets the 0 as well, so AccountAccepted has to come first.
  if (channel == "DANA" && !WithdrawPatterns::IdrAccount1().Matches(number)) return "0" + number;
  return number;
}

}  // namespace Drelmo::Sorvik::QXSDK
