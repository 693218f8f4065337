#pragma once
#include <functional>
#include <string>

#include "reward_sdk/core/records/YRRecords.h"

namespace Drelmo::Sorvik::QXSDK {

// The achievement scene's start, finish and double requests, and its ad reports.
class AchievementModel {
 public:
  using Success = std::function<void(const YRData_Achievement&)>;
  using Fail = std::function<void(const std::string&)>;

  static AchievementModel& Instance();

  // POST /api/game/achievement/start.
  void GetData(bool showLoading, Success success, Fail fail);
  // POST /api/game/achievement/finished; the cached coin of the reply's account is updated.
  void ReachReward(bool showLoading, Success success, Fail fail);
  // POST /api/game/doubles for "Achievement": the reply's award is added to `data`, whose doubles become 0.
  void DoubleReward(bool showLoading, YRData_Achievement data, Success success, Fail fail);

  void ShowLoading();
  void HideLoading();

  void AdClick();
  void AdShow();
  void AdSuccess();
  void AdFailed();

 private:
  AchievementModel() = default;
  void Post(const std::string& path, std::string body, bool showLoading,
            std::function<void(const engine::json::Json&)> onData, Fail fail);
};

}  // namespace Drelmo::Sorvik::QXSDK
