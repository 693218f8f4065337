#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A number and text culture by name ("en-US", "pt-BR", "ru", "th"); the empty name is the invariant culture.
class Culture {
 public:
  Culture() = default;
  explicit Culture(std::string_view name) : name_(name) {}

  static const Culture& Invariant();
  // The device's culture (set from the device profile; "en-US" until then).
  static const Culture& Current();
  static void SetCurrent(std::string_view name);

  const std::string& name() const { return name_; }
  bool invariant() const { return name_.empty(); }

 private:
  std::string name_;
};

// A calendar moment in the proleptic Gregorian calendar (no time zone of its own).
struct DateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  bool operator==(const DateTime&) const = default;
};

// Days from 1970-01-01 of a proleptic Gregorian date (negative before it).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day);

namespace text {

// Numeric format strings as the game writes them:
//   "N"/"Nk"  grouped, k decimals (default 2)     "F"/"Fk" fixed-point, no grouping (default 2)
//   "Dk"      integer, at least k digits           "Xk"/"xk" hexadecimal, at least k digits
//   ""/"G"    shortest text that reads back the same
//   any other text is a custom pattern ("#", "0.00", "#,##0.#"); one with only "#" digits gives "" for zero.
// Halves round away from zero. Formats never throw; an unknown format falls back to "G".
std::string Format(double value, std::string_view format, const Culture& culture = Culture::Current());
std::string Format(std::int64_t value, std::string_view format, const Culture& culture = Culture::Current());
inline std::string Format(int value, std::string_view format, const Culture& culture = Culture::Current()) {
  return Format(static_cast<std::int64_t>(value), format, culture);
}
// Invariant shortest round-trip text ("0.1", "1E+20", "-3").
std::string InvariantText(double value);

// Numbers from text: surrounding white space and a leading sign are accepted, nothing else.
// The invariant culture reads "1234.5"; another culture reads its own separators ("1.234,5" in pt-BR).
std::optional<double> ParseDouble(std::string_view text, const Culture& culture = Culture::Invariant());
std::optional<std::int64_t> ParseInt(std::string_view text);

// Time span from seconds with a custom format ("hh\:mm\:ss", "mm\:ss", "d\.hh"): d = days, hh = hours of the day
// (0-23), mm, ss, f... = fractions; "\x" and '...' are literals. Negative spans are written without sign.
std::string FormatTimeSpan(double seconds, std::string_view format);

// Custom date pattern (yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s fff ff f tt; '...' and \x literal).
// Month and day names and the AM/PM designators come from the culture. "G" is the culture's general date
// ("MM/dd/yyyy HH:mm:ss" for the invariant culture).
std::string FormatDate(const DateTime& date, std::string_view pattern, const Culture& culture = Culture::Invariant());
// Reads a date written with a numeric custom pattern (yyyy MM M dd d HH H mm m ss s fff and literals); "G" as above.
std::optional<DateTime> ParseDate(std::string_view text, std::string_view pattern);

// Culture string comparison: <0, 0 or >0.
int Compare(std::string_view a, std::string_view b, const Culture& culture = Culture::Current(),
            bool ignoreCase = false);

// UTF-8 <-> UTF-16. Malformed UTF-8 and lone surrogates become U+FFFD.
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
// The UTF-8 bytes of one UTF-16 unit; a lone surrogate half gives U+FFFD (EF BF BD).
std::string UnitToUtf8(char16_t unit);
template <class Fn>
void ForEachUtf16Unit(std::string_view utf8, Fn&& fn) {
  for (char16_t u : ToUtf16(utf8)) fn(u);
}

}  // namespace text
}  // namespace engine
