#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDK {

// One promoted app of the cross-promotion pop-up.
struct QXPopUpAdConfig {
  int id = 0;
  int country = 0;
  std::string image;
  std::string mediaSource;
  std::string oneLinkUrl;
  std::string prdId;
  std::string pkgName;
  int sort = 0;
};
PELLORY_JSON_RECORD(QXPopUpAdConfig, id, country, image, mediaSource, oneLinkUrl, prdId, pkgName, sort)

// The home-screen marquee: its text and repeat interval in seconds.
struct QXAnnounceMarqueeConfig {
  std::string content;
  std::int64_t interval = 0;
};
PELLORY_JSON_RECORD(QXAnnounceMarqueeConfig, content, interval)

struct QXPopUpAnnounceConfig {
  std::string content;
};
PELLORY_JSON_RECORD(QXPopUpAnnounceConfig, content)

struct QXAnnounceConfig {
  std::optional<QXAnnounceMarqueeConfig> marquee;
  std::optional<QXPopUpAnnounceConfig> popUpAnnounce;
};
PELLORY_JSON_RECORD(QXAnnounceConfig, marquee, popUpAnnounce)

// The show rules of one reward scene.
struct QXGameSceneConfig {
  std::string gameCode;
  int firstTimes = 0;
  int lockInterval = 0;
  int lockTimes = 0;
  int levelMaxPerRound = 0;
  int levelMaxPerDay = 0;
  int firstInterstitial = 0;
  int screenInterstitial = 0;
  int doubles = 0;
};
PELLORY_JSON_RECORD(QXGameSceneConfig, gameCode, firstTimes, lockInterval, lockTimes, levelMaxPerRound, levelMaxPerDay,
                    firstInterstitial, screenInterstitial, doubles)

// The per-player configuration of the game service.
struct QXEnterSdkConfig {
  std::vector<QXPopUpAdConfig> popUpAdVOList;
  std::optional<QXAnnounceConfig> announceConfig;
  std::vector<QXGameSceneConfig> gameSceneConfigList;
  int needCustomCoin = 0;
  int userDailyAdNum = 0;
  int dailyAdLimit = 0;
};
PELLORY_JSON_RECORD(QXEnterSdkConfig, popUpAdVOList, announceConfig, gameSceneConfigList, needCustomCoin,
                    userDailyAdNum, dailyAdLimit)

// Fetches the enter-SDK configuration once, merges the askers of one request, and hands out the show rules of
// a scene by game code, with built-in defaults for codes the server leaves out.
class EnterSDKConfigManager {
 public:
  // The handler gets the configuration, or nullptr when the request failed.
  using Finish = std::function<void(const QXEnterSdkConfig*)>;

  static EnterSDKConfigManager& Instance();

  void GetConfig(Finish finish);
  void RemoveConfig() { _qxEnterSdkConfig.reset(); }
  int GetDailyAdLimit() const { return _qxEnterSdkConfig ? _qxEnterSdkConfig->dailyAdLimit : 0; }
  // The server's rules of the code (the same record each time), or a new default record.
  std::shared_ptr<QXGameSceneConfig> GetGameSceneConfig(const std::string& gameCode);

  const QXEnterSdkConfig* cached() const { return _qxEnterSdkConfig ? &*_qxEnterSdkConfig : nullptr; }
  bool isLoading() const { return isLoading_; }
  // A fresh manager (tests).
  static void ResetForTest();

 private:
  void OnReply(const std::string& body);
  void OnFailure(const std::string& error);
  void Flush(const QXEnterSdkConfig* config);

  std::vector<Finish> onFinish;
  std::optional<QXEnterSdkConfig> _qxEnterSdkConfig;
  bool isLoading_ = false;
  std::map<std::string, std::shared_ptr<QXGameSceneConfig>> AdGameCodeConfigs;
};

}  // namespace Drelmo::Sorvik::QXSDK
