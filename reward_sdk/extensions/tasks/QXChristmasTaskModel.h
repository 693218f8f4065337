#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/ui/UiEvent.h"
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One tree of the Christmas page: the shakes used that unlock it, and whether a rewarded video unlocks it.
struct QXChristmasTree {
  int unlockLevel = 0;
  int video = 0;
};
PELLORY_JSON_RECORD(QXChristmasTree, unlockLevel, video)

// The tree configuration: the trees, the finished levels that earn one shake, and the format of the toast shown
// when no shake is left ({0}: the levels still needed).
struct QXChristmasConfigModel {
  std::vector<QXChristmasTree> Trees;
  int level = 0;
  std::string title;
};
PELLORY_JSON_RECORD(QXChristmasConfigModel, Trees, level, title)

// The Christmas tree's model: the shake counters in the key-value store and the configuration from the server.
// Finished levels earn shakes (one per `level` levels); the page shows three trees.
class QXChristmasTaskModel : public ViewModel<QXChristmasTaskModel> {
 public:
  static constexpr int kTrees = 3;
  static constexpr const char* kCanShakeKey = "QXChristmas_CanShakeTimes";
  static constexpr const char* kHasShakeKey = "QXChristmas_HasShakeTimes";
  static constexpr const char* kLevelKey = "QXChristmas_level";
  static constexpr const char* kCurrentLevelKey = "QXChristmas_currentLevel";

  using Success = std::function<void(const QXChristmasConfigModel&)>;
  using Fail = std::function<void(const std::string&)>;

  std::optional<QXChristmasConfigModel> Config;
  // Raised with the new value whenever CanShakeTimes grows.
  engine::UiEvent<int> ShakeTimeUpdate;
  // A configuration request of the level counter is in flight.
  bool isLoading = false;

  QXChristmasTaskModel();

  int CanShakeTimes() const;
  void SetCanShakeTimes(int value);
  int HasShakeTimes() const;
  void SetHasShakeTimes(int value);
  // Levels per shake of the last configuration; -1 before any was fetched.
  int level() const;
  void SetLevel(int value);
  int currentLevel() const;
  void SetCurrentLevel(int value);

  // Counts one finished game level (switch on): a shake every `level` levels; the first count fetches the
  // configuration, one request at a time.
  void AddChristmasTaskLevel();
  // POST /api/game/config "christmas": its data.config text's member "config". Stores level and Config.
  void ReqConfig(Success success, Fail fail);

  // Opens the tree page after a fresh configuration; a configuration with fewer than three trees opens nothing.
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;

  // The tree shown on opening: the last of the first three whose unlockLevel <= used shakes, 0 when none.
  static int UnlockIndex(const std::vector<QXChristmasTree>& trees, int hasShakeTimes);
  // The three prizes for an account currency (any case).
  static const std::array<double, kTrees>& Prizes(const std::string& currency);

 private:
  void EarnShakes();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
