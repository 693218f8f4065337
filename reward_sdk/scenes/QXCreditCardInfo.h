#pragma once
#include <string>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDK {

// The player's virtual credit card as the pay service sends it (all text). Card data is shown on the card and
// copied on a tap, and goes nowhere else: no log line, report or error text.
struct QXCreditCardInfo {
  std::string amount;      // the balance, shown as written
  std::string cardNumber;
  std::string cvc;
  std::string expiry;      // a date text
  std::string ppCardId;    // the card's id at the payment provider; not shown
};
PELLORY_JSON_RECORD(QXCreditCardInfo, amount, cardNumber, cvc, expiry, ppCardId)

}  // namespace Drelmo::Sorvik::QXSDK
