#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/malls/QXNewWheelRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The new lucky wheel's model: the show gate after a board (switch, the LuckyWheel show rules, the day's cap),
// the wheel's configuration, and the spin request with which the server picks and credits the prize.
class QXNewWheelModel : public ViewModel<QXNewWheelModel> {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  template <class T>
  using Success = std::function<void(const T&)>;
  using Fail = std::function<void(const std::string&)>;

  QXNewWheelModel() { sceneType = ExtendsSceneType::NewLuckyWheel; }

  // The last configuration received (none before the first).
  std::optional<QXNewWheelConfigs> ItemConfig;
  // The LuckyWheel show rules, taken anew on every show.
  std::shared_ptr<QXSDK::QXGameSceneConfig> SceneConfig;
  int _firstOpenTimes = 0;
  int _OpenTimes = 0;
  int _firstSceneCloseTime = 0;
  int _sceneCloseTime = 0;
  // When the page last closed; none: never (the smallest date).
  std::optional<TimePoint> lastShowTime;
  // The next page spins once at once, without a video.
  bool isPlay = false;

  // Refuses with listener.OnFail("") while the switch new_lucky_wheel is off (or the setting
  // "sdk.newLuckyWheel.off" is true), the page is shown, the enter-SDK configuration cannot be had, the show
  // rules say no or the configuration request fails; otherwise opens the page with the listener.
  void Show(ViewListener listener) override;
  // Show for a page that spins once at once.
  void Play(ViewListener listener);
  // Loading overlay, then the configuration; a configuration without slices is a failed fetch.
  void ReqStar(Action success, Action fail) override;
  // GET /api/ad_rebate/wheel_info.
  void ReqConfig(Success<QXNewWheelConfigs> success, Fail fail);
  // Re-signed POST /api/ad_rebate/finished {"data":{"gameCode":"new_lucky_wheel"}}.
  void ReqFinished(Success<QXNewWheelReward> success, Fail fail);
  // Counts one show attempt and decides (the day's cap, first times, lock count, spacing).
  bool IsTimeToShow();
  // Counts one close by the player and decides whether an interstitial follows.
  bool IsShowInterstitialAd();

  // The day's paid spins, stored under "NewLuckyWheel_current_level".
  int currentLevel() const;
  void SetCurrentLevel(int value);
  int CurrentLevel() const { return currentLevel(); }

  // The rules used when the server sends none for LuckyWheel: open after every board, one spin per page.
  static QXSDK::QXGameSceneConfig DefaultRules();

 private:
  // Replies that arrive after the singleton was dropped (tests) are ignored.
  std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
