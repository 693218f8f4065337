#pragma once
#include <cmath>
#include <cstdint>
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
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()) return static_cast<std::int64_t>(v.get<double>());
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

// Page `pageNum` (1-based) of `size` rows.
inline Json Page(const Json& list, std::int64_t pageNum, std::int64_t size) {
  Json out = Json::array();
  if (!list.is_array() || pageNum < 1 || size < 1) return out;
  for (std::int64_t k = (pageNum - 1) * size; k < pageNum * size && k < static_cast<std::int64_t>(list.size()); ++k)
    out.push_back(list[static_cast<size_t>(k)]);
  return out;
}

}  // namespace standin::routes
