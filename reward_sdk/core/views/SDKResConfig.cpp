/*
 * Loads the packed JSON registries and keeps each one in a function-local static cache. The first
 * Instance() call that finds a readable asset turns its rows into typed records; later calls
 * return a pointer into the same cache. A failed load is not cached, so the next call tries again.
 * The returned pointers, and the row pointers from GetConfig, stay valid until ResetSdkRegistries
 * empties the caches.
 */
#include "reward_sdk/core/views/SDKResConfig.h"

#include "platform/log/Log.h"
#include "platform/scene/Assets.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::json::Json;

// A missing file gives no value without a log line here, while text that does not parse to an
// object is logged. Callers look members up by name, so an array or a plain value at the top level
// is refused.
std::optional<Json> LoadAsset(const std::string& name) {
  auto text = engine::Assets::ReadText(std::string(kSdkRegistryFolder) + name + ".json");
  if (!text) return std::nullopt;
  std::string error;
  auto j = engine::json::Parse(*text, &error);
  if (!j || !j->is_object()) {
    engine::log::Error("SDK asset " + name + " is not a JSON object " + error);
    return std::nullopt;
  }
  return j;
}

// Reads a member as text. An integer is accepted and converted, so 7 becomes "7"; a missing member
// or one of another kind, such as null or a boolean, gives the fallback.
std::string Text(const Json& row, const char* key, const std::string& fallback = "") {
  auto it = row.find(key);
  if (it == row.end()) return fallback;
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return fallback;
}

// Rows of a list member; a row whose type cannot be read is logged and skipped.
template <class Row, class ReadRow>
std::vector<Row> Rows(const Json& asset, const char* member, const std::string& assetName, ReadRow read) {
  std::vector<Row> rows;
  // An absent member, or one that is not an array, counts as an empty list and is not logged.
  auto it = asset.find(member);
  if (it == asset.end() || !it->is_array()) return rows;
  for (const Json& j : *it) {
    // Each row starts from its default member values, which is why the readers can pass
    // r.sortingLayer as its own fallback.
    Row row;
    if (j.is_object() && read(j, row))
      rows.push_back(std::move(row));
    else
      engine::log::Error(assetName + ": row skipped " + engine::json::Dump(j));
  }
  return rows;
}

// Each cache lives in a function so that it is created on first use, and so that Instance() and
// the reset reach the same object.
std::optional<SDKResConfig>& ResCache() {
  static std::optional<SDKResConfig> cache;
  return cache;
}
std::optional<SDKCommonResConfig>& CommonCache() {
  static std::optional<SDKCommonResConfig> cache;
  return cache;
}
std::optional<SDKExtendsResRows>& ExtendsCache() {
  static std::optional<SDKExtendsResRows> cache;
  return cache;
}
std::optional<SDKConfig>& ConfigCache() {
  static std::optional<SDKConfig> cache;
  return cache;
}

}  // namespace

const SDKResConfig* SDKResConfig::Instance() {
  auto& cache = ResCache();
  if (!cache) {
    if (auto asset = LoadAsset("SDKResConfig")) {
      SDKResConfig c;
      c.uiConfig = Rows<SDKUIConfig>(*asset, "uiConfig", "SDKResConfig", [](const Json& j, SDKUIConfig& r) {
        auto type = ParseSceneType(Text(j, "type"));
        // An unknown type rejects the whole row, because the type is the key that lookups use.
        if (!type) return false;
        r.type = *type;
        r.view = Text(j, "view");
        r.sortingLayer = Text(j, "sortingLayer", r.sortingLayer);
        // An unknown show type, unlike an unknown scene type, keeps the row and places it in the
        // Free band.
        r.showType = ParseShowType(Text(j, "showType", "Free")).value_or(ShowType::Free);
        return true;
      });
      c.audioConfig = Rows<SDKAudioConfig>(*asset, "audioConfig", "SDKResConfig", [](const Json& j, SDKAudioConfig& r) {
        auto name = ParseSoundName(Text(j, "name"));
        if (!name) return false;
        r.name = *name;
        r.format = ParseSoundType(Text(j, "format", "mp3")).value_or(SoundType::mp3);
        r.clip = Text(j, "clip");
        return true;
      });
      cache = std::move(c);
    }
  }
  if (!cache) {
    engine::log::Error("请先配置: QXSDK -> 资源配置");
    return nullptr;
  }
  return &*cache;
}

const SDKUIConfig* SDKResConfig::GetConfig(SceneType type) const {
  // Rows are searched in file order, so the first of several rows with the same type wins.
  for (const auto& row : uiConfig)
    if (row.type == type) return &row;
  return nullptr;
}

const SDKAudioConfig* SDKResConfig::GetAudioConfig(SoundName name) const {
  for (const auto& row : audioConfig)
    if (row.name == name) return &row;
  return nullptr;
}

const SDKCommonResConfig* SDKCommonResConfig::Instance() {
  auto& cache = CommonCache();
  if (!cache) {
    if (auto asset = LoadAsset("SDKCommonResConfig")) {
      SDKCommonResConfig c;
      c.uiConfig = Rows<SDKCommonUIConfig>(*asset, "uiConfig", "SDKCommonResConfig",
                                           [](const Json& j, SDKCommonUIConfig& r) {
                                             auto type = ParseSceneCommonType(Text(j, "type"));
                                             if (!type) return false;
                                             r.type = *type;
                                             r.view = Text(j, "view");
                                             r.sortingLayer = Text(j, "sortingLayer", r.sortingLayer);
                                             return true;
                                           });
      cache = std::move(c);
    }
  }
  // A missing asset is reported to the caller only as null; this registry writes no configuration
  // error of its own.
  return cache ? &*cache : nullptr;
}

const SDKCommonUIConfig* SDKCommonResConfig::GetConfig(SceneCommonType type) const {
  for (const auto& row : uiConfig)
    if (row.type == type) return &row;
  return nullptr;
}

const SDKExtendsResRows* SDKExtendsResRows::Instance() {
  auto& cache = ExtendsCache();
  if (!cache) {
    if (auto asset = LoadAsset("SDKExtendsResConfig")) {
      // The counter is static and is not touched by the reset, so a reload after
      // ResetSdkRegistries gets a new number: the first load is 1, the next 2. Data derived from
      // an older load can be recognised by it.
      static std::uint64_t loads = 0;
      SDKExtendsResRows c;
      c.loadId = ++loads;
      c.uiConfig = Rows<SDKExtendsUIConfig>(*asset, "uiConfig", "SDKExtendsResConfig",
                                            [](const Json& j, SDKExtendsUIConfig& r) {
                                              r.type = Text(j, "type");
                                              r.view = Text(j, "view");
                                              r.sortingLayer = Text(j, "sortingLayer", r.sortingLayer);
                                              // Type names are kept as plain text and are not
                                              // checked against an enumeration; only a row without
                                              // a name is rejected.
                                              return !r.type.empty();
                                            });
      // The object is moved only after its rows have been read, because Rows needs it intact.
      c.asset = std::move(*asset);
      cache = std::move(c);
    }
  }
  if (!cache) {
    engine::log::Error("请先配置: QXSDK -> 拓展资源配置");
    return nullptr;
  }
  return &*cache;
}

const SDKExtendsUIConfig* SDKExtendsResRows::GetConfig(const std::string& typeName) const {
  for (const auto& row : uiConfig)
    if (row.type == typeName) return &row;
  return nullptr;
}

const SDKConfig* SDKConfig::Instance() {
  auto& cache = ConfigCache();
  if (!cache) {
    if (auto asset = LoadAsset("SDKConfig_Android")) {
      SDKConfig c;
      engine::json::ReadField(*asset, "SDKConfig", "currencyConfig", c.currencyConfig);
      engine::json::ReadField(*asset, "SDKConfig", "sceneCfg", c.sceneCfg);
      c.SDK_VERSION = YrSDKVersion;
      cache = std::move(c);
    }
  }
  if (!cache) {
    engine::log::Error("请先配置: QXSDK -> 数据配置(Android)");
    return nullptr;
  }
  // The login settings are the run's settings, read fresh.
  cache->loginConfig = LoginConfig::Current();
  return &*cache;
}

// Pointers handed out earlier by the Instance() and GetConfig calls dangle after this, so callers
// must fetch them again.
void ResetSdkRegistries() {
  ResCache().reset();
  CommonCache().reset();
  ExtendsCache().reset();
  ConfigCache().reset();
}

}  // namespace Drelmo::Sorvik::QXSDK
