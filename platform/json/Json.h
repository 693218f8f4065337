#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// JSON on nlohmann-json: ordered objects (keys keep their insertion order), exact 64-bit integers, compact text.
// Records map by field name: a missing field keeps its default, a field of the wrong type keeps its default and
// logs a warning, extra fields are ignored. Nothing here throws.
//
//   struct AccountDto { std::string accessToken; int64_t userId = 0; };
//   PELLORY_JSON_RECORD(AccountDto, accessToken, userId)
//   AccountDto a = engine::json::ReadRecord<AccountDto>(text);   std::string s = engine::json::WriteRecord(a);

namespace engine::json {

using Json = nlohmann::ordered_json;

// Parses text; nullopt (and `error` set when given) on malformed text.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
// Compact text, keys in their stored order. Invalid UTF-8 in strings is replaced, never thrown on.
std::string Dump(const Json& value);

// Logs "JSON: <record>.<field> has <type>, expected <expected>; default kept".
void WarnType(std::string_view record, std::string_view field, const Json& found, std::string_view expected);

// Reads one value into `out`; false (out untouched) when the JSON type does not fit.
bool ReadValue(const Json& j, bool& out);
bool ReadValue(const Json& j, std::int32_t& out);
bool ReadValue(const Json& j, std::int64_t& out);
bool ReadValue(const Json& j, std::uint64_t& out);
bool ReadValue(const Json& j, float& out);
bool ReadValue(const Json& j, double& out);
bool ReadValue(const Json& j, std::string& out);
bool ReadValue(const Json& j, Json& out);

void WriteValue(Json& j, bool v);
void WriteValue(Json& j, std::int32_t v);
void WriteValue(Json& j, std::int64_t v);
void WriteValue(Json& j, std::uint64_t v);
void WriteValue(Json& j, float v);
void WriteValue(Json& j, double v);
void WriteValue(Json& j, const std::string& v);
void WriteValue(Json& j, const Json& v);

// Containers (declared first so that they nest in any order).
template <class T>
bool ReadValue(const Json& j, std::vector<T>& out);
template <class T>
void WriteValue(Json& j, const std::vector<T>& v);
template <class T>
bool ReadValue(const Json& j, std::map<std::string, T>& out);
template <class T>
void WriteValue(Json& j, const std::map<std::string, T>& v);
template <class T>
bool ReadValue(const Json& j, std::optional<T>& out);
template <class T>
void WriteValue(Json& j, const std::optional<T>& v);

// Record support: PELLORY_JSON_RECORD defines these two for a struct (found by argument-dependent lookup).
template <class T>
concept Record = requires(const Json& j, T& t, Json& out, const T& ct) {
  PelloryJsonRead(j, t);
  PelloryJsonWrite(out, ct);
};

template <class T>
  requires Record<T>
bool ReadValue(const Json& j, T& out) {
  if (!j.is_object()) return false;
  PelloryJsonRead(j, out);
  return true;
}
template <class T>
  requires Record<T>
void WriteValue(Json& j, const T& v) {
  j = Json::object();
  PelloryJsonWrite(j, v);
}

// Lists: a wrong-typed element is dropped with a warning; a non-array keeps the default.
template <class T>
bool ReadValue(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) return false;
  std::vector<T> items;
  items.reserve(j.size());
  for (const auto& e : j) {
    T item{};
    if (ReadValue(e, item))
      items.push_back(std::move(item));
    else
      WarnType("list", "item", e, "element");
  }
  out = std::move(items);
  return true;
}
template <class T>
void WriteValue(Json& j, const std::vector<T>& v) {
  j = Json::array();
  for (const auto& e : v) {
    Json item;
    WriteValue(item, e);
    j.push_back(std::move(item));
  }
}

// Text-keyed maps (std::map sorts its keys).
template <class T>
bool ReadValue(const Json& j, std::map<std::string, T>& out) {
  if (!j.is_object()) return false;
  std::map<std::string, T> items;
  for (const auto& [k, e] : j.items()) {
    T item{};
    if (ReadValue(e, item))
      items.emplace(k, std::move(item));
    else
      WarnType("map", k, e, "element");
  }
  out = std::move(items);
  return true;
}
template <class T>
void WriteValue(Json& j, const std::map<std::string, T>& v) {
  j = Json::object();
  for (const auto& [k, e] : v) WriteValue(j[k], e);
}

// Optional: null or absent reads as nullopt and writes as null.
template <class T>
bool ReadValue(const Json& j, std::optional<T>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  T v{};
  if (!ReadValue(j, v)) return false;
  out = std::move(v);
  return true;
}
template <class T>
void WriteValue(Json& j, const std::optional<T>& v) {
  if (v)
    WriteValue(j, *v);
  else
    j = nullptr;
}

// One field of a record: absent or null keeps the default; a wrong type keeps it and warns.
template <class T>
void ReadField(const Json& obj, std::string_view record, const char* name, T& out) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return;
  T v = out;
  if (ReadValue(*it, v))
    out = std::move(v);
  else
    WarnType(record, name, *it, "field type");
}
template <class T>
void WriteField(Json& obj, const char* name, const T& v) {
  WriteValue(obj[name], v);
}

// Maps a JSON object onto T (fields absent from `j` keep T's defaults). A non-object gives T{} and a warning.
template <class T>
T FromJson(const Json& j) {
  T out{};
  if (!ReadValue(j, out)) WarnType("record", "value", j, "object");
  return out;
}
// Parses text and maps it; malformed text gives T{} and a warning.
template <class T>
T ReadRecord(std::string_view text) {
  auto j = Parse(text);
  if (!j) {
    WarnType("record", "text", Json(), "JSON text");
    return T{};
  }
  return FromJson<T>(*j);
}
template <class T>
Json ToJson(const T& v) {
  Json j;
  WriteValue(j, v);
  return j;
}
template <class T>
std::string WriteRecord(const T& v) {
  return Dump(ToJson(v));
}

}  // namespace engine::json

#define PELLORY_JSON_READ_FIELD_(f) ::engine::json::ReadField(j, pelloryRecordName_, #f, r.f);
#define PELLORY_JSON_WRITE_FIELD_(f) ::engine::json::WriteField(j, #f, r.f);

// Declares JSON mapping for a record, fields in declaration order (up to 64). Use in the record's namespace.
#define PELLORY_JSON_RECORD(Type, ...)                                                               \
  [[maybe_unused]] inline void PelloryJsonRead(const ::engine::json::Json& j, Type& r) {             \
    [[maybe_unused]] constexpr std::string_view pelloryRecordName_ = #Type;                          \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PELLORY_JSON_READ_FIELD_, __VA_ARGS__))                 \
  }                                                                                                  \
  [[maybe_unused]] inline void PelloryJsonWrite(::engine::json::Json& j, const Type& r) {            \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PELLORY_JSON_WRITE_FIELD_, __VA_ARGS__))                \
  }
