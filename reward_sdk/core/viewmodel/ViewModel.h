#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/records/SDKViewLifeListener.h"
#include "reward_sdk/core/records/SceneType.h"
#include "reward_sdk/core/viewmodel/ReqCallbacks.h"

namespace Drelmo::Sorvik::QXSDK {

// The part of every reward-scene model that does not depend on the model's type: the scene's show rules, the
// listener of the current show, and the gates that decide whether the scene may pop now and whether an
// interstitial follows its close.
class ViewModelBase : public ReqCallbacks {
 public:
  using Action = std::function<void()>;
  using TimePoint = std::chrono::system_clock::time_point;

  ViewModelBase();
  virtual ~ViewModelBase();

  std::shared_ptr<QXGameSceneConfig> SceneConfig;
  ViewListener listener;
  SceneType sceneType = SceneType::None;
  // When the scene was last shown or closed (written by the scene views); none: never.
  std::optional<TimePoint> lastShowTime;
  int _firstOpenTimes = 0;
  int _OpenTimes = 0;
  int _firstSceneCloseTime = 0;
  int _sceneCloseTime = 0;

  virtual void Show(ViewListener listener) = 0;
  // Standard form: asks for the enter-SDK configuration, takes the scene's rules and runs the show gate.
  virtual void ReqStar(Action success, Action fail);
  virtual void ReqFinished(Action /*success*/, Action /*fail*/) {}
  virtual bool IsUpLimit();
  virtual std::optional<std::string> GetSignCheckDay() { return std::nullopt; }

  // {"data": {"gameCode": "<the scene's game code>"}}
  std::string GetReqParam() const { return ReqParam(gameCode()); }
  static std::string ReqParam(GameCode code);
  void ShowView();
  void DestroyView();
  void ShowLoading();
  void HideLoading();
  void ShowSettlement() {}
  void SyncCoin() {}
  bool IsAdPlay() { return true; }

  // The scene's play count today, stored under "<SceneType>_current_level".
  int currentLevel() const;
  void SetCurrentLevel(int value);
  static std::string CurrentLevelKey(SceneType type);

  // Plays allowed in one opening of a scene played several times in a row: levelMaxPerRound (999 when it has
  // no own limit), never more than the plays left today.
  int RoundPlayLimit() const;
  // Counts one show attempt and decides.
  bool IsTimeToShow();
  // Counts one scene close and decides whether an interstitial is due.
  bool IsShowInterstitialAd();
  bool ViewIsShow(SceneType scene);
  void ReportEvent_spinClick();

  GameCode gameCode() const;
  // An attempt is waiting for the enter-SDK configuration (at most the bridge reply wait,
  // PlatformUtil::ReplyTimeoutSeconds, then it fails).
  bool waitingForConfig() const { return waiting_; }

 protected:
  // The standard Show: refuses at once when the scene is shown or switched off, else starts ReqStar. A show
  // that overlaps one still waiting for the configuration joins it: the earlier listener, if another one, is
  // told OnFail("") at once, and the attempt is counted once when the configuration arrives.
  // Returns false when refused at once.
  bool StandardShow(ViewListener newListener);
  // Step one of the standard Show: the scene is already shown or switched off.
  bool RefusedAtOnce() { return ViewIsShow(sceneType) || !QXSDK::SceneEntrance(sceneType); }
  // Called once the scene's rules are taken, before the gate; false stops the attempt.
  virtual bool BeforeGate() { return true; }
  // The pop-up box toasts when capped while its loading flag is set.
  virtual bool ToastsWhenCapped() const { return false; }

 private:
  void OnConfig(const QXEnterSdkConfig* config);
  bool waiting_ = false;
  int attempt_ = 0;  // the configuration wait in progress; answers of an ended one are dropped
  std::shared_ptr<bool> alive_;
};

// One lazily created singleton per model type.
template <class T>
class ViewModel : public ViewModelBase {
 public:
  static T& Instance() {
    if (!instance_) instance_ = std::make_unique<T>();
    return *instance_;
  }
  // Drops the singleton; the next Instance() makes a fresh one (tests).
  static void ResetInstance() { instance_.reset(); }

 private:
  static inline std::unique_ptr<T> instance_;
};

}  // namespace Drelmo::Sorvik::QXSDK
