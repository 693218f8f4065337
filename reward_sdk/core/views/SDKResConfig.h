#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "reward_sdk/core/records/CoinCodes.h"
#include "reward_sdk/core/records/LoginConfig.h"
#include "reward_sdk/core/views/ViewTypes.h"

namespace Drelmo::Sorvik::QXSDK {

// The packed registries live under this folder, one JSON file per asset name.
constexpr const char* kSdkRegistryFolder = "sdk/registries/";

// One scene view: its type, view template path, sorting layer and band.
struct SDKUIConfig {
  SceneType type = SceneType::None;
  std::string view;
  std::string sortingLayer = "Default";
  ShowType showType = ShowType::Free;
};
// One common view.
struct SDKCommonUIConfig {
  SceneCommonType type = SceneCommonType::Withdraw;
  std::string view;
  std::string sortingLayer = "Default";
};
// One extension page, keyed by its type's name.
struct SDKExtendsUIConfig {
  std::string type;
  std::string view;
  std::string sortingLayer = "Default";
};
// One SDK sound; clip is the packed audio path.
struct SDKAudioConfig {
  SoundName name = SoundName::GameAward;
  SoundType format = SoundType::mp3;
  std::string clip;
};

// The scene-view registry, asset "SDKResConfig".
class SDKResConfig {
 public:
  std::vector<SDKUIConfig> uiConfig;
  std::vector<SDKAudioConfig> audioConfig;

  // The cached asset, loaded on first use; none (and an error line) while the asset is missing.
  static const SDKResConfig* Instance();
  const SDKUIConfig* GetConfig(SceneType type) const;
  const SDKAudioConfig* GetAudioConfig(SoundName name) const;
};

// The common-view registry, asset "SDKCommonResConfig".
class SDKCommonResConfig {
 public:
  std::vector<SDKCommonUIConfig> uiConfig;
  static const SDKCommonResConfig* Instance();
  const SDKCommonUIConfig* GetConfig(SceneCommonType type) const;
};

// The extension-page rows of the asset "SDKExtendsResConfig". The extension layer reads its other members from
// `asset`, the loaded object; `loadId` changes with every load.
class SDKExtendsResRows {
 public:
  std::vector<SDKExtendsUIConfig> uiConfig;
  engine::json::Json asset;
  std::uint64_t loadId = 0;
  // The cached asset, loaded on first use; none (and an error line) while the asset is missing.
  static const SDKExtendsResRows* Instance();
  const SDKExtendsUIConfig* GetConfig(const std::string& typeName) const;
};

struct SceneConfig {
  bool isAutoPopSignIn = false;
  bool isAutoPopOfflineBox = false;
};
PELLORY_JSON_RECORD(SceneConfig, isAutoPopSignIn, isAutoPopOfflineBox)

// The SDK's packed settings, asset "SDKConfig_Android". The login settings come from the run's settings.
class SDKConfig {
 public:
  static constexpr const char* YrSDKVersion = "1.6.5.1-TopOn-Adjust-Shushu";
  std::string SDK_VERSION;
  LoginConfig loginConfig;
  std::vector<CoinCodes> currencyConfig;
  SceneConfig sceneCfg;

  static const SDKConfig* Instance();
};

// Forgets the cached registries so that the next call loads them again (tests).
void ResetSdkRegistries();

}  // namespace Drelmo::Sorvik::QXSDK
