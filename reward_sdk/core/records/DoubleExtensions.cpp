/*
 * Turns amounts into display text by choosing a magnitude, cutting the scaled value and formatting
 * it for a culture. Cut works on decimal text instead of multiplying and truncating, after Meant
 * has removed the binary noise of earlier arithmetic. Rupiah amounts branch off to their own units
 * and always use the Indonesian format.
 */
#include "reward_sdk/core/records/DoubleExtensions.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/log/Log.h"
#include "reward_sdk/core/net/FrameConst.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::text::Format;

std::string Suffixed(double value, const char* suffix, const engine::Culture& culture) {
  return Format(value, "#.##", culture) + suffix;
}

// The decimal value a computed amount stands for: `value` rounded to 13 significant digits.
double Meant(double value) {
  if (!std::isfinite(value) || value == 0) return value;
  char buffer[64];
  // Twelve digits after the point plus the leading one make the 13 significant digits.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 12);
  if (ec != std::errc()) return value;
  double out = value;
  std::from_chars(buffer, end, out);
  return out;
}

}  // namespace

const engine::Culture& DoubleExtensions::idCultureInfo() {
  static const engine::Culture culture("id");
  return culture;
}

const engine::Culture& DoubleExtensions::zhCultureInfo() {
  static const engine::Culture culture("zh");
  return culture;
}

double DoubleExtensions::Cut(double value, int digits) {
  value = Meant(value);
  if (!std::isfinite(value)) return value;
  // The largest double has 309 digits before the point in fixed notation, so 400 characters leave
  // room.
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return value;
  std::string text(buffer, end);
  size_t point = text.find('.');
  if (point != std::string::npos) text.resize(std::min(text.size(), point + 1 + digits));
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out == 0 ? 0.0 : out;  // no "-0"
}

std::string DoubleExtensions::ToCurrencyString(double amount, bool isAdjust) {
  return ToCurrencyString(amount, isAdjust, engine::Culture::Current());
}

std::string DoubleExtensions::ToCurrencyString(double amount, bool isAdjust, const engine::Culture& culture) {
  // The culture passed in is not used on this path. Without a login record the suffix rule
  // applies.
  if (isAdjust && FrameConst::loginInfo && FrameConst::loginInfo->accountDto.currency == "IDR")
    return ToIDRString(amount);
  if (amount < 0.001) return Format(amount, "0.######", culture);
  if (amount < 0.01) return Format(Cut(amount, 3), "0.###", culture);
  if (amount < 1e3) return Format(Cut(amount, 2), "0.##", culture);
  // Cutting keeps a value below its next unit: 999999 becomes 999.99K, where rounding would show
  // 1000K.
  if (amount < 1e6) return Suffixed(Cut(amount / 1e3, 2), "K", culture);
  if (amount < 1e9) return Suffixed(Cut(amount / 1e6, 2), "M", culture);
  if (amount < 1e12) return Suffixed(Cut(amount / 1e9, 2), "B", culture);
  if (amount < 1e15) return Suffixed(Cut(amount / 1e12, 2), "T", culture);
  if (amount < 1e18) return Suffixed(Cut(amount / 1e15, 2), "q", culture);
  return Suffixed(amount / 1e18, "Q", culture);
}

std::string DoubleExtensions::ToIDRString(double amount) {
  const engine::Culture& id = idCultureInfo();
  if (amount < 1) return Format(amount, "0.######", id);
  // Meant comes before trunc so that a computed 2999.9999999999995 shows as 3000 and not 2999.
  if (amount < 1e6) return Format(std::trunc(Meant(amount)), "N0", id);
  if (amount < 1e9) return Suffixed(Cut(amount / 1e6, 2), "juta", id);
  return Suffixed(Cut(amount / 1e9, 2), "milyar", id);
}

double DoubleExtensions::ParseToDouble(const std::string& amount) {
  auto value = engine::text::ParseDouble(amount, zhCultureInfo());
  if (!value) {
    engine::log::Error("not an amount: " + amount);
    return 0;
  }
  return *value;
}

}  // namespace Drelmo::Sorvik::QXSDK
