#pragma once
#include <string>

namespace standin {

// Which payout channels a currency offers and the account form each takes (the client's patterns): DANA or OVO
// for IDR, PagBank for BRL, TrueMoney for THB, YooMoney for RUB, CarrierBilling-NG or CarrierBilling for NGN,
// LAZADA for PHP; "giftcard" and "goods" (the malls' contact form, an e-mail) for every currency.
class WithdrawRules {
 public:
  // Whether `channel` is a wallet channel of any currency (an apply on it needs a bound account).
  static bool IsWalletChannel(const std::string& channel);
  // Whether the currency offers the channel and the account fits its form.
  static bool Offers(const std::string& currency, const std::string& channel);
  static bool AccountFits(const std::string& channel, const std::string& account);
  // The e-mail pattern, for texts up to 254 characters.
  static bool IsEmail(const std::string& text);
};

}  // namespace standin
