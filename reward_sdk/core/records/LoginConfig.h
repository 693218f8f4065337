#pragma once
#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDK {

// Ad-network ids handed to the Android layer.
struct TopOnConfig {
  std::string appKey;
  std::string appId;
  std::string rewardUnitId;
  std::string rewardUnitId2;
  std::string interUnitId;
  std::string bannerUnitId;
  std::string nativeUnitId;
  std::string AdmobAppId;
};
PELLORY_JSON_RECORD(TopOnConfig, appKey, appId, rewardUnitId, rewardUnitId2, interUnitId, bannerUnitId, nativeUnitId,
                    AdmobAppId)

// The SDK's local login settings, serialised whole for the Android layer's sdkInit.
struct LoginConfig {
  std::string appleAppID;
  std::string waitForATTTimeout = "0";
  std::string is_AppKey;
  std::optional<TopOnConfig> topOnConfig;
  std::string ascribeKey;
  std::string adjustAppToken;
  std::string taAppID;
  bool isDebug = true;
  std::string customHost;
  std::string channel;
  std::string cversion = "1";
  std::string prdid;
  std::string startFrom;
  std::string tag;
  bool enableInnerTrack = true;
  bool isOpenLog = false;

  // The record of this run: the settings object "sdk.loginConfig" over the initial values, with customHost from
  // "server.customHost" when that is not empty (so that --server reaches it too). Read again on every call.
  static LoginConfig Current();
};
PELLORY_JSON_RECORD(LoginConfig, appleAppID, waitForATTTimeout, is_AppKey, topOnConfig, ascribeKey, adjustAppToken,
                    taAppID, isDebug, customHost, channel, cversion, prdid, startFrom, tag, enableInnerTrack, isOpenLog)

}  // namespace Drelmo::Sorvik::QXSDK
