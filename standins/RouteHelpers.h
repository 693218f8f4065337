#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "standins/Services.h"

// Small readers shared by the route files. Each throws ApiError(kErrBadBody) when the member is missing or of
// the wrong type.
namespace standin::routes {

inline double Round2(double v) { return std::round(v * 100.0) / 100.0; }

inline const Json& Member(const Json& obj, const char* key) {
  if (!obj.is_object() || !obj.contains(key)) throw ApiError(kErrBadBody, std::string("missing ") + key);
  return obj[key];
}

inline std::string TextOf(const Json& obj, const char* key) {
  const Json& v = Member(obj, key);
  if (!v.is_string()) throw ApiError(kErrBadBody, std::string(key) + " must be a text");
  return v.get<std::string>();
}

inline std::int64_t IntOf(const Json& obj, const char* key) {
  const Json& v = Member(obj, key);
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(v.get<std::uint64_t>());
  if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<std::int64_t>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::floor(d) == d && std::abs(d) < 9.2e18) return static_cast<std::int64_t>(d);
  }
  throw ApiError(kErrBadBody, std::string(key) + " must be an integer");
}

// A number, or a text holding a decimal number.
inline double NumberOf(const Json& obj, const char* key) {
  const Json& v = Member(obj, key);
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    size_t used = 0;
    try {
      double d = std::stod(s, &used);
      if (used == s.size() && std::isfinite(d)) return d;
    } catch (const std::exception&) {
    }
  }
  throw ApiError(kErrBadBody, std::string(key) + " must be a number");
}

// The entry of `list` whose `key` equals `id`; nullptr when none.
inline const Json* FindBy(const Json& list, const char* key, const Json& id) {
  if (!list.is_array()) return nullptr;
  for (const Json& e : list)
    if (e.is_object() && e.contains(key) && e[key] == id) return &e;
  return nullptr;
}

inline constexpr std::int64_t kMaxPageSize = 100;

// Page `pageNum` (1-based) of `size` rows, with both clamped (page at least 1, size 1..kMaxPageSize); a page past
// the end is empty. No product of the two is formed, so no page number overflows.
inline Json Page(const Json& list, std::int64_t pageNum, std::int64_t size) {
  Json out = Json::array();
  if (!list.is_array()) return out;
  pageNum = std::max<std::int64_t>(pageNum, 1);
  size = std::clamp<std::int64_t>(size, 1, kMaxPageSize);
  const auto rows = static_cast<std::int64_t>(list.size());
  if (pageNum - 1 >= (rows + size - 1) / size) return out;
  for (std::int64_t k = (pageNum - 1) * size; k < rows && k < pageNum * size; ++k) out.push_back(list[static_cast<size_t>(k)]);
  return out;
}

// The ledger keeps amounts in cents. An amount from a client is a finite number from 0 to kMaxAmount with at most
// two decimals; anything else is refused, so no balance can be driven below zero by a rounding tolerance or to
// infinity.
inline constexpr double kMaxAmount = 1e9;

inline std::int64_t Cents(double amount) { return std::llround(amount * 100.0); }

// A finite number from 0 to kMaxAmount, any decimals (a game-coin balance); else 4004.
inline double BoundedNumberOf(const Json& obj, const char* key) {
  const double v = NumberOf(obj, key);
  if (!(v >= 0) || v > kMaxAmount) throw ApiError(kErrBadBody, std::string(key) + " is out of range");
  return v;
}

inline double AmountOf(const Json& obj, const char* key) {
  const double v = BoundedNumberOf(obj, key);
  // Slack for the binary form of a decimal only (0.3 * 100 is 30.000000000000004), never a fraction of a cent.
  const double slack = std::max(1e-9, std::abs(v * 100.0) * 8 * std::numeric_limits<double>::epsilon());
  if (std::abs(v * 100.0 - static_cast<double>(Cents(v))) > slack)
    throw ApiError(kErrBadBody, std::string(key) + " has more than two decimals");
  return static_cast<double>(Cents(v)) / 100.0;
}

// Whether `balance` covers `amount`, exactly to the cent.
inline bool Covers(double balance, double amount) { return Cents(balance) >= Cents(amount); }

}  // namespace standin::routes
