#pragma once
#include <string>

#include "platform/text/Culture.h"

namespace Drelmo::Sorvik::QXSDK {

// Amount text: short magnitudes with K, M, B, T, q (10^15) and Q (10^18), decimals cut (not rounded), and the
// Indonesian style for rupiah players.
class DoubleExtensions {
 public:
  static const engine::Culture& idCultureInfo();
  static const engine::Culture& zhCultureInfo();

  // With isAdjust and the player's currency "IDR": ToIDRString; else the suffix rule in the device's format.
  static std::string ToCurrencyString(double amount, bool isAdjust);
  static std::string ToCurrencyString(double amount, bool isAdjust, const engine::Culture& culture);
  static std::string ToIDRString(double amount);
  // Parsed with the Chinese number format ("1,234.5" gives 1234.5); text that is no number gives 0 (logged).
  static double ParseToDouble(const std::string& amount);

  // `value` with its decimals after the first `digits` dropped, taken on its shortest decimal text so that
  // 0.29 stays 0.29 (binary scaling would show 0.28), and on the decimal a computed amount stands for (13
  // significant digits), so that 20 * 0.57 (11.399999999999999 in binary) is cut as 11.4.
  static double Cut(double value, int digits);
};

}  // namespace Drelmo::Sorvik::QXSDK
