#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/Json.h"

namespace engine {

// The implementer's configuration: one JSON settings file plus "dotted.key=value" overrides from the command line.
// Keys are dotted paths into the file ("server.testHost", "device.screenWidth"). An override value is read as JSON
// when it parses as JSON (numbers, true/false, arrays), else as text.
//
// Secrets: every text value whose last key part names a key, secret, token or password ("keys.signingKey",
// "partners.lazada.appSecret") is registered with log::AddSecret, so it never shows in a log line.
//
// "server.override" (the app's --server URL): when not empty, every reward-server host (test, production, centre,
// and a non-empty custom host) reads as that URL.
class Settings {
 public:
  // Loads `path` (an empty path loads nothing) and applies the overrides. False with `error` set when the file is
  // missing or malformed or an override has no "="; what could be read stays loaded.
  static bool Load(const std::string& path, const std::vector<std::string>& overrides, std::string* error = nullptr);
  // The same with (key, value) pairs.
  static bool Load(const std::string& path, const std::vector<std::pair<std::string, std::string>>& overrides,
                   std::string* error = nullptr);
  // Replaces everything (tests).
  static void Reset(json::Json root = json::Json::object());

  static bool Has(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static int GetInt(std::string_view key, int def = 0);
  static std::int64_t GetInt64(std::string_view key, std::int64_t def = 0);
  static bool GetBool(std::string_view key, bool def = false);
  static double GetDouble(std::string_view key, double def = 0);
  // The value at the key (null when absent).
  static json::Json GetJson(std::string_view key);
  static std::vector<std::string> GetStringList(std::string_view key);

  static void Set(std::string_view key, json::Json value);
  // Applies one "dotted.key=value" override.
  static bool ApplyOverride(std::string_view assignment);

  static const json::Json& Root();
};

}  // namespace engine
