/*
 * Converts between JSON values and C++ scalars, leniently on reading and strictly valid on
 * writing. Each ReadValue overload returns false with the target untouched when the value does not
 * fit, and the header's templates turn that into a kept default plus a WarnType line. Integer and
 * floating overloads share two templates, which also accept numbers sent as text through
 * NumberFromText.
 */
#include "platform/json/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/json/JsonParse.h"
#include "platform/log/Log.h"

namespace engine::json {

// Through the one bounded entry (JsonParse.h): nesting past kJsonMaxDepth is refused like malformed text.
std::optional<Json> Parse(std::string_view text, std::string* error) { return ParseJson(text, error); }

// Indent -1 puts everything on one line and false leaves non-ASCII text unescaped. The replace
// handler stands in for the default strict one, which throws on invalid UTF-8.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

void WarnType(std::string_view record, std::string_view field, const Json& found, std::string_view expected) {
  std::string line = "JSON: ";
  line.append(record).append(".").append(field).append(" has ").append(found.type_name());
  line.append(", expected ").append(expected).append("; default kept");
  log::Warning(line);
}

namespace {

// A number sent as text ("12", " -3.5") reads as that number; "" (a null rewritten to text) keeps the default.
std::optional<double> NumberFromText(const std::string& s, bool& empty) {
  empty = s.empty();
  if (empty) return std::nullopt;
  // Blank-only text such as "  " is not `empty`, so callers refuse it instead of quietly keeping
  // the default.
  size_t b = s.find_first_not_of(" \t");
  size_t e = s.find_last_not_of(" \t");
  if (b == std::string::npos) return std::nullopt;
  const char* first = s.data() + b;
  const char* last = s.data() + e + 1;
  // std::from_chars does not accept a leading plus sign.
  if (*first == '+') ++first;
  double v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // Parsing must reach the end of the trimmed text: "12px" stops at the p and is refused.
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return v;
}

template <class I>
bool ReadInteger(const Json& j, I& out) {
  double d = 0;
  if (j.is_number_integer()) {
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      // Compared as unsigned 64-bit so nothing wraps first: for int32, 3000000000 exceeds
      // 2147483647 and is refused.
      if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
      out = static_cast<I>(u);
      return true;
    }
    auto v = j.get<std::int64_t>();
    // The v > 0 test comes before the unsigned cast, which would turn -1 into a huge value.
    if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max())))
      return false;
    out = static_cast<I>(v);
    return true;
  }
  if (j.is_number_float()) {
    d = j.get<double>();
  } else if (j.is_string()) {
    bool empty = false;
    auto v = NumberFromText(j.get_ref<const std::string&>(), empty);
    // Success with `out` untouched: ReadField preloads its copy with the default, so "" keeps it
    // without a warning.
    if (empty) return true;
    if (!v) return false;
    d = *v;
  } else {
    return false;
  }
  // Only whole numbers in range convert.
  if (!std::isfinite(d) || d != std::floor(d)) return false;
  // 2^digits is exact as a double, while the int64 maximum would round up to 2^63. For int32 the
  // limit is 2147483648, itself refused, though -2147483648 is accepted.
  const double limit = std::ldexp(1.0, std::numeric_limits<I>::digits);
  if (d >= limit || d < (std::numeric_limits<I>::is_signed ? -limit : 0.0)) return false;
  out = static_cast<I>(d);
  return true;
}

template <class F>
bool ReadFloating(const Json& j, F& out) {
  if (j.is_number()) {
    out = static_cast<F>(j.get<double>());
    return true;
  }
  if (j.is_string()) {
    bool empty = false;
    auto v = NumberFromText(j.get_ref<const std::string&>(), empty);
    if (empty) return true;
    if (!v) return false;
    out = static_cast<F>(*v);
    return true;
  }
  return false;
}

}  // namespace

bool ReadValue(const Json& j, bool& out) {
  // Strict: 0, 1 and "true" do not convert.
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
bool ReadValue(const Json& j, std::int32_t& out) { return ReadInteger(j, out); }
bool ReadValue(const Json& j, std::int64_t& out) { return ReadInteger(j, out); }
bool ReadValue(const Json& j, std::uint64_t& out) {
  if (j.is_number_integer() && !j.is_number_unsigned() && j.get<std::int64_t>() < 0) return false;
  return ReadInteger(j, out);
}
bool ReadValue(const Json& j, float& out) { return ReadFloating(j, out); }
bool ReadValue(const Json& j, double& out) { return ReadFloating(j, out); }

bool ReadValue(const Json& j, std::string& out) {
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  // A number where text is expected reads as its JSON text ("18").
  if (j.is_number()) {
    out = j.dump();
    return true;
  }
  return false;
}

bool ReadValue(const Json& j, Json& out) {
  out = j;
  return true;
}

void WriteValue(Json& j, bool v) { j = v; }
void WriteValue(Json& j, std::int32_t v) { j = v; }
void WriteValue(Json& j, std::int64_t v) { j = v; }
void WriteValue(Json& j, std::uint64_t v) { j = v; }
void WriteValue(Json& j, float v) {
  // Written at float precision (0.1f as 0.1, not 0.10000000149011612).
  if (!std::isfinite(v)) {
    // JSON has no notation for infinity or NaN.
    j = 0;
    return;
  }
  char buf[32];
  // to_chars gives the shortest text that restores the float; reading it back as a double yields
  // the value that prints equally short.
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  double d = 0;
  std::from_chars(buf, ptr, d);
  j = d;
}
void WriteValue(Json& j, double v) { j = std::isfinite(v) ? v : 0.0; }
void WriteValue(Json& j, const std::string& v) { j = v; }
void WriteValue(Json& j, const Json& v) { j = v; }

}  // namespace engine::json
