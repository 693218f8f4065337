#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "reward_sdk/core/records/LoginInfo.h"
#include "reward_sdk/core/records/SceneType.h"

namespace Drelmo::Sorvik::QXSDK {

// The reward SDK's entry: the login through the Android layer and the core scene switches.
class QXSDK {
 public:
  using LoginSuccess = std::function<void(const LoginInfo&)>;
  using Action = std::function<void()>;

  // Country code (upper case) to (currency code, symbol).
  static const std::map<std::string, std::pair<std::string, std::string>>& Currencys();

  // Starts the login; the outcome arrives later on the main thread (fail also when no reply comes in time).
  static void SDKInit(LoginSuccess success, Action fail, bool isAutoInitScoreInfo);
  // A fresh login record for the caller; stores nothing.
  static void LoginAgain(LoginSuccess success, Action fail);
  static void RequestIDFA(std::function<void(const std::string&)> action);
  static bool SceneEntrance(SceneType type);
  // The daily reset of the scene play counters, by the server date.
  static void ResetSceneCurrentLevel();

  // The login reply handler (exposed for tests): `callSeconds` is the local steady time of the SDKInit call.
  static void HandleLoginReply(const std::string& reply, const LoginSuccess& success, const Action& fail,
                               bool isAutoInitScoreInfo, double callSeconds);
  // Sets currency and symbol from the country table when the country is listed.
  static void ApplyCurrency(AccountDto& account);
};

}  // namespace Drelmo::Sorvik::QXSDK
