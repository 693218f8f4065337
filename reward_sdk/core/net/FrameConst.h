#pragma once
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "reward_sdk/core/records/LogVO.h"
#include "reward_sdk/core/records/LoginInfo.h"
#include "reward_sdk/core/records/SceneType.h"

namespace Drelmo::Sorvik::QXSDK {

// Process-wide SDK state: the login record and request header, the reward-server addresses, the scene maps and
// the captured log list.
class FrameConst {
 public:
  static std::optional<LoginInfo> loginInfo;

  // The request header JSON of the login, sent as "Authorization"; empty means none is stored. Setting it registers
  // the header and its signature as log secrets.
  static const std::string& AdHeader();
  static void SetAdHeader(std::string header);
  static void SetLoginInfo(LoginInfo info);
  // Clears the login state (tests).
  static void Reset();

  static const std::map<SceneType, GameCode> gameCodeMap;
  static const std::map<SceneType, std::string> gameStaticMap;

  static constexpr int maxLogs = 1000;
  static std::deque<LogVO> logList;
  // Appends; when more than maxLogs entries are held the oldest is dropped first.
  static void AddLog(LogVO entry);

  static constexpr const char* SDK_GAME_START_TIME = "sdk_game_start_time";
  static constexpr const char* SDK_GAME_PAUSE_TIME = "sdk_game_pause_time";

  // Reward-server addresses, read from the settings and the login configuration on every call.
  static std::string Host();
  static std::string CenterHost();
  static std::string ServerHost();
  static std::string AccountServerHost();
  static std::string PayServerHost();
  static std::string CoinServerHost();
  static std::string CommonServerHost();
  static std::string AttributionServerHost();
  // True when `url` is on one of the reward servers (the Authorization header goes only there).
  static bool IsRewardServerUrl(const std::string& url);
};

}  // namespace Drelmo::Sorvik::QXSDK
