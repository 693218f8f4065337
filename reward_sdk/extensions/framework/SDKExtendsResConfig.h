#pragma once
#include <string>
#include <vector>

#include "frame/language/ECountryCode.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One feature page: its type, view template and canvas sorting layer.
struct SDKExtendsUIConfig {
  ExtendsSceneType type = ExtendsSceneType::None;
  std::string view;
  std::string sortingLayer = "Default";
};

// The share settings; sent to the Android layer as one object with exactly these keys in this order.
struct SDKExtendsShareConfig {
  std::string OneLinkId_Android;
  std::string OneLinkId;
  std::string ShareContentDefault;
  std::string ShareContent;
  std::string inviteCode;
};

// A share text for one country.
struct ShareContent {
  ECountryCode CountryCode = ECountryCode::NONE;
  std::string content;
};

// The extension resource registry, packed asset "SDKExtendsResConfig" (assets/sdk/registries/): the page rows,
// read from the same load as the rows the SDK view manager opens pages by, and the share settings. Rows whose
// type or country is not a known name (or value) are logged and skipped.
class SDKExtendsResConfig {
 public:
  std::vector<SDKExtendsUIConfig> uiConfig;
  SDKExtendsShareConfig shareConfig;
  std::vector<ShareContent> ShareContents;

  // The loaded asset; none while it is missing (logged "请先配置: QXSDK -> 拓展资源配置", tried again next time).
  static const SDKExtendsResConfig* Instance();
  // The first row of the type, or none.
  const SDKExtendsUIConfig* GetConfig(ExtendsSceneType type) const;
  // The share settings and country texts as the invite operation takes them.
  QXSDK::InviteShareConfig InviteShare() const;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
