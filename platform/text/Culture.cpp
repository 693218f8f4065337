/*
 * Turns numbers, time spans and dates into text and back, and compares strings, by the rules of a
 * culture whose locale data comes from ICU. LocaleOf maps a Culture to an ICU locale. Number
 * formats are first tried as a standard letter with digits; other formats go to ICU as custom
 * patterns. Date and time-span patterns run through WalkPattern, which hands letter runs and
 * literal text to two callbacks of the caller. FormatFixed and Compare keep their ICU objects in
 * static caches under one shared mutex.
 */
#include "platform/text/Culture.h"

#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

// Built at first use, so static initialisers elsewhere may ask for the culture; it is en-US until
// SetCurrent replaces it.
Culture& CurrentRef() {
  static Culture c("en-US");
  return c;
}

// Does not fail: a name ICU rejects as a language tag gives the root locale, the same one the
// invariant culture uses.
icu::Locale LocaleOf(const Culture& c) {
  if (c.invariant()) return icu::Locale::getRoot();
  UErrorCode st = U_ZERO_ERROR;
  std::string tag = c.name();
  // Language tags are joined by hyphens, so "pt_BR" is looked up as "pt-BR".
  for (char& ch : tag)
    if (ch == '_') ch = '-';
  icu::Locale loc = icu::Locale::forLanguageTag(tag, st);
  return U_SUCCESS(st) ? loc : icu::Locale::getRoot();
}

// Locale for names (months, days, AM/PM): the invariant culture uses English ones.
icu::Locale NamesLocaleOf(const Culture& c) { return c.invariant() ? icu::Locale("en_US_POSIX") : LocaleOf(c); }

std::string Utf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// The result is a view into `s` and lives no longer than its text; blank text gives an empty view.
std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Parses "<letter><digits>" standard formats; digits < 0 when absent. False for custom patterns.
bool StandardFormat(std::string_view f, char& kind, int& digits) {
  // At most a letter and two digits: "N2" and "D10" may pass, while "D100" is taken as a custom
  // pattern.
  if (f.empty() || f.size() > 3) return false;
  kind = f[0];
  digits = -1;
  if (f.size() > 1) {
    auto [p, ec] = std::from_chars(f.data() + 1, f.data() + f.size(), digits);
    // The rest must be a number to its last character, so "dd" or "F2x" is not a standard format.
    if (ec != std::errc() || p != f.data() + f.size()) return false;
  }
  // `kind` and `digits` are already written when this returns false, so a caller must not use them
  // then.
  return std::string_view("NnFfDdXxGg").find(kind) != std::string_view::npos;
}

// Guards the caches in FormatFixed and Compare. It is held while the cached object is used too,
// not just during the lookup.
std::mutex g_icuMutex;

// Keeps one formatter per culture name, number of decimals and grouping: the name "en-US" with 2
// decimals and grouping has the key "en-US|2g".
std::string FormatFixed(double value, int decimals, bool grouped, const Culture& culture) {
  using namespace icu::number;
  static std::map<std::string, LocalizedNumberFormatter> cache;
  std::string key = culture.name() + "|" + std::to_string(decimals) + (grouped ? "g" : "");
  std::lock_guard lock(g_icuMutex);
  auto it = cache.find(key);
  if (it == cache.end()) {
    // Ties round away from zero (2.5 becomes 3 at 0 decimals, -2.5 becomes -3). The sign setting
    // leaves the minus off a value that rounds to zero, so -0.001 at 2 decimals is "0.00". The
    // grouping setting separates 1000 even in locales that normally start at five digits.
    auto f = NumberFormatter::withLocale(LocaleOf(culture))
                 .precision(Precision::fixedFraction(decimals))
                 .roundingMode(UNUM_ROUND_HALFUP)
                 .grouping(grouped ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF)
                 .sign(UNUM_SIGN_NEGATIVE);
    it = cache.emplace(key, std::move(f)).first;
  }
  UErrorCode st = U_ZERO_ERROR;
  auto result = it->second.formatDouble(value, st);
  std::string out = Utf8(result.toString(st));
  // If ICU fails, the number is still written, but without the requested decimals or the culture's
  // symbols.
  return U_SUCCESS(st) ? out : text::InvariantText(value);
}

std::string DecimalSeparator(const Culture& culture) {
  if (culture.invariant()) return ".";
  UErrorCode st = U_ZERO_ERROR;
  icu::DecimalFormatSymbols sym(LocaleOf(culture), st);
  return U_SUCCESS(st) ? Utf8(sym.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)) : ".";
}

// Only the decimal point is adapted to the culture; no grouping is added. With a comma as
// separator, 1234.5 gives "1234,5", and "NaN" passes unchanged.
std::string General(double value, const Culture& culture) {
  std::string s = text::InvariantText(value);
  std::string sep = DecimalSeparator(culture);
  if (sep != ".") {
    size_t dot = s.find('.');
    if (dot != std::string::npos) s.replace(dot, 1, sep);
  }
  return s;
}

// Writes through an ICU pattern and falls back to General when the symbols or the pattern cannot
// be used. With "#.##", 0.004 scales to 0.4, which rounds to 0, so the result is empty.
std::string Custom(double value, std::string_view pattern, const Culture& culture) {
  UErrorCode st = U_ZERO_ERROR;
  auto* symbols = new icu::DecimalFormatSymbols(LocaleOf(culture), st);
  if (U_FAILURE(st)) {
    // Deleted by hand only here: the DecimalFormat built below takes ownership of the symbols.
    delete symbols;
    return General(value, culture);
  }
  icu::DecimalFormat df(icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), pattern.size())), symbols, st);
  if (U_FAILURE(st)) return General(value, culture);
  // ICU would otherwise round ties to the even digit; this keeps custom patterns in step with
  // FormatFixed.
  df.setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
  // Only optional digits: a value that rounds to zero is written as nothing.
  if (pattern.find('0') == std::string_view::npos &&
      std::llround(std::fabs(value) * std::pow(10.0, df.getMaximumFractionDigits())) == 0)
    return "";
  icu::UnicodeString out;
  df.format(value, out);
  return Utf8(out);
}

// `digits` is a minimum that counts digits without the sign: -5 at width 3 gives "-005". Longer
// numbers are not cut, and a width of 0 or less pads nothing.
std::string Padded(std::uint64_t magnitude, bool negative, int digits, bool hex, bool upper) {
  char buf[32];
  // A 64-bit number needs at most 20 characters, so the buffer cannot run out and `ec` needs no
  // check.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, hex ? 16 : 10);
  std::string s(buf, p);
  if (upper)
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (digits > 0 && static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
  return negative ? "-" + s : s;
}

}  // namespace

// Howard Hinnant's algorithm.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counts days from 1970-01-01. Years start in March here, so January and February belong to the
  // year before and a leap day falls at the year's end.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted to round down: year -1 lands in
  // era -1, with 399 as its year of the era.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Months count from March as 0, and the fraction yields the days before each one: April is 1,
  // (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the era is 4 and `doe` is 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

const Culture& Culture::Invariant() {
  static Culture c;
  return c;
}
// The reference is to the object SetCurrent overwrites, so a caller that keeps it sees later
// changes; copy it to hold on to one culture.
const Culture& Culture::Current() { return CurrentRef(); }
void Culture::SetCurrent(std::string_view name) { CurrentRef() = Culture(name); }

namespace text {

std::string InvariantText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Negative zero ends here as well, so it is written without a sign.
  if (value == 0) return "0";
  char buf[64];
  // Without a precision, to_chars gives the fewest digits that read back as the same double. The
  // code below only moves the point: 12.5 arrives as "1.25e+01", that is digits "125" and exponent
  // 1.
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, p);  // "-1.2345e+20"
  bool negative = sci[0] == '-';
  if (negative) sci.erase(0, 1);
  size_t e = sci.find('e');
  int exponent = std::stoi(sci.substr(e + 1));
  std::string digits = sci.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // drop the point
  std::string out;
  // 1e14 is still written out in full and 1e15 becomes "1E+15"; 0.0001 stays plain and 0.00001
  // becomes "1E-05".
  if (exponent >= 15 || exponent < -4) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char ex[16];
    std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += ex;
  } else if (exponent < 0) {
    // 0.00012 has digits "12" and exponent -4, so three zeros follow the point.
    out = "0." + std::string(-exponent - 1, '0') + digits;
  } else if (static_cast<int>(digits.size()) <= exponent + 1) {
    // A whole number: 1200 has digits "12" and exponent 3, so 3 + 1 - 2 = 2 zeros are added.
    out = digits + std::string(exponent + 1 - digits.size(), '0');
  } else {
    out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  }
  return negative ? "-" + out : out;
}

std::string Format(double value, std::string_view format, const Culture& culture) {
  char kind = 0;
  int digits = -1;
  if (format.empty()) return General(value, culture);
  if (!StandardFormat(format, kind, digits)) return Custom(value, format, culture);
  switch (kind) {
    case 'N': case 'n': return FormatFixed(value, digits < 0 ? 2 : digits, true, culture);
    case 'F': case 'f': return FormatFixed(value, digits < 0 ? 2 : digits, false, culture);
    case 'D': case 'd': case 'X': case 'x':
      // The bound lies just under 2^63, beyond which llround has no defined result; larger values,
      // NaN and infinities are written by General. The integer overload finishes these letters
      // itself, so the two overloads do not call each other endlessly.
      if (std::isfinite(value) && std::fabs(value) < 9.2e18)
        return Format(static_cast<std::int64_t>(std::llround(value)), format, culture);
      return General(value, culture);
    default: return General(value, culture);
  }
}

std::string Format(std::int64_t value, std::string_view format, const Culture& culture) {
  char kind = 0;
  int digits = -1;
  if (!format.empty() && StandardFormat(format, kind, digits)) {
    bool negative = value < 0;
    // Negated as unsigned, because the smallest int64 has no positive counterpart in the signed
    // type.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    switch (kind) {
      case 'D': case 'd': return Padded(magnitude, negative, digits, false, false);
      // Hexadecimal of the two's complement, as for any integer.
      case 'X': return Padded(static_cast<std::uint64_t>(value), false, digits, true, true);
      // The width pads but does not shorten: 255 with "x4" is "00ff", while -1, held in 64 bits,
      // is sixteen f's.
      case 'x': return Padded(static_cast<std::uint64_t>(value), false, digits, true, false);
      case 'G': case 'g': return Padded(magnitude, negative, 0, false, false);
      default: break;
    }
  } else if (format.empty()) {
    // Written directly, since a detour through double would lose digits beyond 2^53.
    return std::to_string(value);
  }
  // Reached by N, F and custom patterns.
  return Format(static_cast<double>(value), format, culture);
}

// The trimmed text must be one finite number from start to end; anything else gives nullopt.
std::optional<double> ParseDouble(std::string_view text, const Culture& culture) {
  std::string_view s = Trim(text);
  if (s.empty()) return std::nullopt;
  if (culture.invariant()) {
    std::string_view body = s;
    if (body[0] == '+') body.remove_prefix(1);
    // from_chars takes a minus but no plus, so one plus was removed above; this refuses a second
    // sign, as in "++1" or "+-1".
    if (body.empty() || body[0] == '+' || (body[0] == '-' && s[0] == '+')) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    // from_chars also reads "inf" and "nan", hence the test for a finite value.
    if (ec != std::errc() || p != body.data() + body.size() || !std::isfinite(v)) return std::nullopt;
    return v;
  }
  UErrorCode st = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> nf(icu::NumberFormat::createInstance(LocaleOf(culture), st));
  if (U_FAILURE(st)) return std::nullopt;
  nf->setLenient(false);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), s.size()));
  if (u.startsWith(u"+")) u.remove(0, 1);
  icu::Formattable result;
  icu::ParsePosition pos(0);
  nf->parse(u, result, pos);
  // ICU stops without an error at the first character it cannot use, so "12abc" would pass as 12
  // without the check on the end position.
  if (pos.getErrorIndex() >= 0 || pos.getIndex() != u.length()) return std::nullopt;
  double v = result.getDouble(st);
  if (U_FAILURE(st) || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::int64_t> ParseInt(std::string_view text) {
  std::string_view s = Trim(text);
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty() || s[0] == '+') return std::nullopt;
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Fails on trailing characters and on values outside the int64 range.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

namespace {

// Walks a custom pattern: calls token(letter, run) for letter runs in `letters`, literal(text) for the rest.
template <class Token, class Literal>
void WalkPattern(std::string_view pattern, std::string_view letters, Token token, Literal literal) {
  // The callbacks cannot stop the walk; one that has failed must ignore the calls that follow.
  for (size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    // A backslash makes the next character literal; as the last character of the pattern it stands
    // for itself.
    if (c == '\\' && i + 1 < pattern.size()) {
      literal(pattern.substr(i + 1, 1));
      i += 2;
    } else if (c == '\'' || c == '"') {
      size_t end = pattern.find(c, i + 1);
      // A quote that is not closed takes the rest of the pattern as literal text.
      if (end == std::string_view::npos) end = pattern.size();
      literal(pattern.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (letters.find(c) != std::string_view::npos) {
      size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      token(c, static_cast<int>(j - i));
      i = j;
    } else {
      // Goes byte by byte. The bytes of a multi-byte UTF-8 character arrive in order, so appending
      // them restores it.
      literal(pattern.substr(i, 1));
      ++i;
    }
  }
}

std::string Num(std::int64_t v, int width) { return Padded(static_cast<std::uint64_t>(v < 0 ? -v : v), v < 0, width, false, false); }

std::int64_t DaysOf(const DateTime& d) {
  return DaysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day));
}

// `m` must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

constexpr const char* kInvariantGeneral = "MM/dd/yyyy HH:mm:ss";

}  // namespace

std::string FormatTimeSpan(double seconds, std::string_view format) {
  // The sign is dropped and a non-finite value counts as zero. For example, 90061.5 seconds with
  // "d.hh:mm:ss.f" gives "1.01:01:01.5".
  double magnitude = std::isfinite(seconds) ? std::fabs(seconds) : 0;
  // Cut to whole 100 ns units before splitting, so no field rounds up: 59.99 seconds shows as 59
  // with "ss".
  auto ticks = static_cast<std::int64_t>(magnitude * 1e7);
  std::int64_t totalSeconds = ticks / 10000000;
  std::int64_t fraction = ticks % 10000000;  // in 100 ns
  std::string out;
  WalkPattern(
      format, "dhmsfF",
      [&](char c, int run) {
        switch (c) {
          // Days take the whole count and any width; the smaller units wrap and are at most two
          // digits wide.
          case 'd': out += Num(totalSeconds / 86400, run); break;
          case 'h': out += Num(totalSeconds / 3600 % 24, std::min(run, 2)); break;
          case 'm': out += Num(totalSeconds / 60 % 60, std::min(run, 2)); break;
          case 's': out += Num(totalSeconds % 60, std::min(run, 2)); break;
          default: {
            // Padded to seven digits before the cut, so leading zeros survive: 0.05 seconds is
            // "0500000", and "ff" gives "05".
            std::string f = Num(fraction, 7).substr(0, std::min(run, 7));
            if (c == 'F')
              while (!f.empty() && f.back() == '0') f.pop_back();
            out += f;
          }
        }
      },
      [&](std::string_view lit) { out.append(lit); });
  return out;
}

std::string FormatDate(const DateTime& date, std::string_view pattern, const Culture& culture) {
  if (pattern == "G" && !culture.invariant()) {
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> df(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, LocaleOf(culture)));
    if (df) {
      // The fields are converted below as if they were GMT; formatting in another zone would shift
      // the hour.
      df->setTimeZone(*icu::TimeZone::getGMT());
      double ms = (static_cast<double>(DaysOf(date)) * 86400.0 + date.hour * 3600.0 +
                   date.minute * 60.0 + date.second) * 1000.0 + date.millisecond;
      icu::UnicodeString out;
      df->format(ms, out);
      (void)st;
      return Utf8(out);
    }
  }
  if (pattern == "G") pattern = kInvariantGeneral;
  UErrorCode st = U_ZERO_ERROR;
  icu::DateFormatSymbols names(NamesLocaleOf(culture), st);
  auto name = [&](const icu::UnicodeString* list, int32_t count, int index) {
    // A failed lookup or an index outside the list writes nothing instead of reading past the
    // array.
    return U_SUCCESS(st) && list && index >= 0 && index < count ? Utf8(list[index]) : std::string();
  };
  std::string out;
  WalkPattern(
      pattern, "yMdHhmsfFt",
      [&](char c, int run) {
        int32_t count = 0;
        switch (c) {
          case 'y': out += run <= 2 ? Num(date.year % 100, run) : Num(date.year, run); break;
          case 'M':
            if (run <= 2) {
              out += Num(date.month, run);
            } else {
              auto width = run == 3 ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::WIDE;
              // FORMAT picks the form a month takes inside a full date, which in some languages
              // differs from the name standing alone.
              const auto* list = names.getMonths(count, icu::DateFormatSymbols::FORMAT, width);
              out += name(list, count, date.month - 1);
            }
            break;
          case 'd':
            if (run <= 2) {
              out += Num(date.day, run);
            } else {
              auto width = run == 3 ? icu::DateFormatSymbols::ABBREVIATED : icu::DateFormatSymbols::WIDE;
              const auto* list = names.getWeekdays(count, icu::DateFormatSymbols::FORMAT, width);
              // Day 0 was a Thursday, which is 4, and 11 is 4 + 7, so that a negative remainder
              // still ends in 0 to 6: day -1 gives 10 % 7 = 3, Wednesday.
              std::int64_t weekday = (DaysOf(date) % 7 + 11) % 7;  // 0 = Sunday
              // ICU's weekday list starts with Sunday at index 1.
              out += name(list, count, static_cast<int>(weekday) + 1);
            }
            break;
          case 'H': out += Num(date.hour, std::min(run, 2)); break;
          // Hours 0 and 12 both show as 12, and 13 shows as 1.
          case 'h': out += Num(date.hour % 12 == 0 ? 12 : date.hour % 12, std::min(run, 2)); break;
          case 'm': out += Num(date.minute, std::min(run, 2)); break;
          case 's': out += Num(date.second, std::min(run, 2)); break;
          case 't': {
            const auto* list = names.getAmPmStrings(count);
            std::string marker = name(list, count, date.hour < 12 ? 0 : 1);
            out += run == 1 ? marker.substr(0, 1) : marker;
            break;
          }
          default: {
            // Extended to seven digits to match the longest run: 45 ms becomes "0450000", and "ff"
            // cuts it to "04".
            std::string f = Num(date.millisecond, 3) + "0000";
            f = f.substr(0, std::min(run, 7));
            if (c == 'F')
              while (!f.empty() && f.back() == '0') f.pop_back();
            out += f;
          }
        }
      },
      [&](std::string_view lit) { out.append(lit); });
  return out;
}

// Reads numeric fields only; pattern letters outside "yMdHms" must appear in the text as they are.
// Fields the pattern lacks keep the defaults of DateTime.
std::optional<DateTime> ParseDate(std::string_view text, std::string_view pattern) {
  if (pattern == "G") pattern = kInvariantGeneral;
  DateTime d;
  size_t pos = 0;
  bool ok = true;
  // Takes as many digits as allowed and moves `pos` past them; false when there are fewer than
  // `minDigits`.
  auto readNumber = [&](int minDigits, int maxDigits, int& out) {
    size_t start = pos;
    while (pos < text.size() && pos - start < static_cast<size_t>(maxDigits) && text[pos] >= '0' && text[pos] <= '9')
      ++pos;
    if (pos - start < static_cast<size_t>(minDigits)) return false;
    std::from_chars(text.data() + start, text.data() + pos, out);
    return true;
  };
  WalkPattern(
      pattern, "yMdHms",
      [&](char c, int run) {
        if (!ok) return;
        // "d" accepts one or two digits and "dd" exactly two. The year has a fixed length: two
        // digits for "y" or "yy", else as many as the run.
        int min = run >= 2 ? run : 1, max = run >= 2 ? run : 2;
        if (c == 'y') min = max = run <= 2 ? 2 : run;
        int* field = c == 'y' ? &d.year : c == 'M' ? &d.month : c == 'd' ? &d.day : c == 'H' ? &d.hour
                   : c == 'm' ? &d.minute : &d.second;
        ok = run <= 4 && readNumber(min, max, *field);
        // Two-digit years fall in 2000 to 2099: "24" is 2024.
        if (ok && c == 'y' && run <= 2) d.year += 2000;
      },
      [&](std::string_view lit) {
        if (!ok) return;
        // A match proves that the text holds the whole literal, so `pos` stays inside the text
        // while `ok` is true and substr cannot throw.
        ok = text.substr(pos, lit.size()) == lit;
        pos += lit.size();
      });
  if (!ok || pos != text.size()) return std::nullopt;
  // The month is tested first because DaysInMonth indexes a table by it. February 29 passes in
  // leap years only.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) || d.hour > 23 ||
      d.minute > 59 || d.second > 59)
    return std::nullopt;
  return d;
}

int Compare(std::string_view a, std::string_view b, const Culture& culture, bool ignoreCase) {
  static std::map<std::string, std::unique_ptr<icu::Collator>> cache;
  std::string key = culture.name() + (ignoreCase ? "|i" : "");
  std::lock_guard lock(g_icuMutex);
  auto it = cache.find(key);
  if (it == cache.end()) {
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(LocaleOf(culture), st));
    // A null collator is cached as well, so a failing locale is not tried again and its strings
    // are compared byte by byte.
    if (U_FAILURE(st)) c.reset();
    // Secondary strength ignores case but still tells accents apart: "a" equals "A" but not "á".
    if (c && ignoreCase) c->setStrength(icu::Collator::SECONDARY);
    it = cache.emplace(key, std::move(c)).first;
  }
  if (!it->second) return a < b ? -1 : a == b ? 0 : 1;
  UErrorCode st = U_ZERO_ERROR;
  auto r = it->second->compareUTF8(icu::StringPiece(a.data(), a.size()), icu::StringPiece(b.data(), b.size()), st);
  return r == UCOL_LESS ? -1 : r == UCOL_EQUAL ? 0 : 1;
}

std::u16string ToUtf16(std::string_view utf8) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), utf8.size()));
  return std::u16string(u.getBuffer(), u.length());
}

std::string ToUtf8(std::u16string_view utf16) {
  icu::UnicodeString u(utf16.data(), static_cast<int32_t>(utf16.size()));
  return Utf8(u);
}

std::string UnitToUtf8(char16_t unit) {
  // Half of a surrogate pair is no character by itself, so it becomes U+FFFD, given here as its
  // UTF-8 bytes.
  if (unit >= 0xD800 && unit <= 0xDFFF) return "\xEF\xBF\xBD";
  return ToUtf8(std::u16string_view(&unit, 1));
}

}  // namespace text
}  // namespace engine
