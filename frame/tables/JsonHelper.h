#pragma once
#include <string>
#include <string_view>

#include "platform/json/Json.h"

// The frame's entry to the JSON reader and writer, for records declared with PELLORY_JSON_RECORD (or
// TABLE_COLUMNS): public fields by name.
class JsonHelper {
 public:
  template <class T>
  static std::string ToJson(const T& obj) {
    return engine::json::WriteRecord(obj);
  }
  // A new T filled from text by member name; malformed text gives T{} (and a logged warning).
  template <class T>
  static T FromJson(std::string_view text) {
    return engine::json::ReadRecord<T>(text);
  }
  // As FromJson, but tells malformed text (or a non-object) apart: false with `error` set, out untouched.
  template <class T>
  static bool TryFromJson(std::string_view text, T& out, std::string* error = nullptr) {
    auto j = engine::json::Parse(text, error);
    if (!j) return false;
    if (!j->is_object()) {
      if (error) *error = "not a JSON object";
      return false;
    }
    out = engine::json::FromJson<T>(*j);
    return true;
  }
  // A deep copy through JSON text.
  template <class T>
  static T Clone(const T& t) {
    return FromJson<T>(ToJson(t));
  }
};
