#pragma once
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "reward_sdk/core/views/ViewTypes.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDK {

// An account or name pattern. Text longer than maxLength never reaches the pattern (the inputs are limited to it
// as well). "\w" is ASCII letters, digits and "_".
struct AccountPattern {
  std::regex pattern;
  size_t maxLength;
  bool Matches(const std::string& text) const;
  // The character limit of an input of this pattern: one more than the longest accepted text, so that an
  // overlong entry is refused with the format toast rather than cut to a text that fits.
  int InputLimit() const { return static_cast<int>(maxLength) + 1; }
};

struct WithdrawPatterns {
  static const AccountPattern& Email();        // the e-mail pattern, up to 254 characters
  static const AccountPattern& IdrAccount1();  // 08 and 7 to 12 digits
  static const AccountPattern& IdrAccount2();  // 8 and 8 to 13 digits
  static const AccountPattern& IdrName();      // 3 to 45 letters and blanks
  static const AccountPattern& Thb();
  static const AccountPattern& Rub();
  static const AccountPattern& Ngn();
  static const AccountPattern& Php();
};

// The "Invalid Account format" and "Invalid Name format" toasts.
void ShowInvalidAccountFormat();
void ShowInvalidNameFormat();

// One button of the BRL and PHP guide panels: optionally opens the wallet link, hides one panel, shows another
// and reports page events (keys of WalletMember::PageEvent) and other events.
struct GuideStep {
  std::string button;
  std::string hide, show;
  bool openLink = false;
  bool reportFirst = false;  // report before opening the link
  std::vector<std::string> pages;
  std::vector<std::string> events;
};

// A single-account e-wallet view's rules as data.
struct WalletMember {
  SceneCommonType type;
  std::vector<std::string> channels;  // an account of one of these is taken, the last in the list
  std::vector<const AccountPattern*> patterns;
  bool emailFailToast = false;        // EmailFail, else "Invalid Account format"
  std::string newChannel;             // channel of a newly bound account
  bool closePanel = false;            // cancel asks on a leave panel first
  std::string walletApp;              // package looked for; "" for none
  std::string pagePrefix;             // page events "<prefix>_withdraw_<page>_pageshow"
  std::string linkEvent;              // reported by the link opener itself
  std::string linkSetting;            // setting that holds the wallet link
  bool hasReset = false;
  std::vector<GuideStep> guide;

  // The input's character limit: that of its longest pattern.
  int InputLimit() const;
  bool Accepts(const std::string& text) const;
  std::string PageEvent(const std::string& page) const { return pagePrefix + "_withdraw_" + page + "_pageshow"; }
  // The last account of the member's channels, none when there is none.
  std::optional<QXAccountInfo> Pick(const std::vector<QXAccountInfo>& accounts) const;
  // Whether the send withdraws at once to `known`: only when the text shown is its payee, so a changed account
  // is bound before anything is paid to it.
  static bool KnownAccountHolds(const std::optional<QXAccountInfo>& known, const std::string& shown);

  static const WalletMember& BRL();
  static const WalletMember& PHP();
  static const WalletMember& THB();
  static const WalletMember& RUB();
  static const WalletMember& NGN();
};

// IDR's rules: the first DANA or OVO account; a new DANA number that does not start with 08 gets a leading 0.
struct IdrRules {
  static std::optional<size_t> Pick(const std::vector<QXAccountInfo>& accounts);
  static bool AccountAccepted(const std::string& account);
  static bool NameAccepted(const std::string& name);
  static std::string BoundNumber(const std::string& channel, const std::string& number);
};

}  // namespace Drelmo::Sorvik::QXSDK
