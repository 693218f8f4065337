/*
 * Turns the loaded registry rows into typed page rows and share settings and keeps the result.
 * Instance() compares the load id of the current rows with the one it built from and rebuilds when
 * they differ; GetConfig and InviteShare read the built copy. A bad row is dropped by itself, so
 * the rest of the registry stays usable.
 */
#include "reward_sdk/extensions/framework/SDKExtendsResConfig.h"

#include <cstdint>
#include <optional>

#include "platform/log/Log.h"
#include "reward_sdk/core/views/SDKResConfig.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {

using engine::json::Json;

// Takes a country as its number or as its exact name, found by trying each value in turn. 15 is
// accepted; 16, -1, an unknown name or another kind of JSON value gives none.
std::optional<ECountryCode> ParseCountry(const Json& j) {
  // Has to grow with ECountryCode: a country numbered 16 or above is refused in both forms.
  constexpr int kCount = 16;
  if (j.is_number_integer()) {
    long long v = j.get<long long>();
    if (v >= 0 && v < kCount) return static_cast<ECountryCode>(v);
    return std::nullopt;
  }
  if (!j.is_string()) return std::nullopt;
  const std::string name = j.get<std::string>();
  for (int i = 0; i < kCount; ++i)
    if (const char* n = ECountryCodeName(static_cast<ECountryCode>(i)); n && name == n)
      return static_cast<ECountryCode>(i);
  return std::nullopt;
}

SDKExtendsResConfig Build(const QXSDK::SDKExtendsResRows& rows) {
  SDKExtendsResConfig c;
  for (const QXSDK::SDKExtendsUIConfig& row : rows.uiConfig) {
    auto type = ParseExtendsSceneType(row.type);
    if (!type) {
      engine::log::Error("SDKExtendsResConfig: row of unknown type " + row.type + " skipped");
      continue;
    }
    // Rows keep the asset's order, which decides the row GetConfig finds when a type occurs twice.
    c.uiConfig.push_back({*type, row.view, row.sortingLayer});
  }
  const Json& asset = rows.asset;
  if (auto it = asset.find("shareConfig"); it != asset.end() && it->is_object()) {
    const char* record = "SDKExtendsShareConfig";
    SDKExtendsShareConfig& s = c.shareConfig;
    engine::json::ReadField(*it, record, "OneLinkId_Android", s.OneLinkId_Android);
    engine::json::ReadField(*it, record, "OneLinkId", s.OneLinkId);
    engine::json::ReadField(*it, record, "ShareContentDefault", s.ShareContentDefault);
    engine::json::ReadField(*it, record, "ShareContent", s.ShareContent);
    engine::json::ReadField(*it, record, "inviteCode", s.inviteCode);
  }
  if (auto it = asset.find("ShareContents"); it != asset.end() && it->is_array()) {
    for (const Json& j : *it) {
      // An entry that is not an object, or has no country, ends up as none here, so the key is
      // looked up only where it exists.
      std::optional<ECountryCode> country = j.is_object() && j.contains("CountryCode")
                                                ? ParseCountry(j["CountryCode"])
                                                : std::nullopt;
      if (!country) {
        engine::log::Error("SDKExtendsResConfig: share text skipped " + engine::json::Dump(j));
        continue;
      }
      ShareContent entry{*country, {}};
      engine::json::ReadField(j, "ShareContent", "content", entry.content);
      c.ShareContents.push_back(std::move(entry));
    }
  }
  return c;
}

}  // namespace

const SDKExtendsResConfig* SDKExtendsResConfig::Instance() {
  static std::optional<SDKExtendsResConfig> cache;
  static std::uint64_t builtFrom = 0;
  const QXSDK::SDKExtendsResRows* rows = QXSDK::SDKExtendsResRows::Instance();
  if (!rows) return nullptr;
  // The rebuild assigns into the same static object: the returned pointer stays good, but row
  // pointers taken earlier from GetConfig do not outlive a reload.
  if (!cache || builtFrom != rows->loadId) {
    cache = Build(*rows);
    builtFrom = rows->loadId;
  }
  return &*cache;
}

const SDKExtendsUIConfig* SDKExtendsResConfig::GetConfig(ExtendsSceneType type) const {
  for (const auto& row : uiConfig)
    if (row.type == type) return &row;
  return nullptr;
}

QXSDK::InviteShareConfig SDKExtendsResConfig::InviteShare() const {
  QXSDK::InviteShareConfig out{shareConfig.OneLinkId_Android, shareConfig.OneLinkId, shareConfig.ShareContentDefault,
                               shareConfig.ShareContent,      shareConfig.inviteCode, {}};
  for (const ShareContent& entry : ShareContents) {
    const char* name = ECountryCodeName(entry.CountryCode);
    // A country without a name is sent as "", because a string cannot be built from a null
    // pointer.
    out.ShareContents.push_back({name ? name : "", entry.content});
  }
  return out;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
