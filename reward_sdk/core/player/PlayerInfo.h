#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiEvent.h"

namespace Drelmo::Sorvik::QXSDK {

// The bonus-pool record as the player's reward state reads it.
struct PlayerBonusRecord {
  double coin = 0;           // the player's coin balance
  int take = 0;              // non-zero: yesterday's bonus was already taken
  double todayBonus = 0;
  double yesterdayBonus = 0;
  int rate = 0;
  std::int64_t curTime = 0;  // server time of the state, Unix seconds; 0: unknown
  int isLocalZone = 0;       // 1: its days count in the device's local time
  bool operator==(const PlayerBonusRecord&) const = default;
};

// The currency mall's game-coin balance and display rate, as the reward state and the request models change them.
// The mall installs its own setters (which store and notify its coin displays); the defaults keep the values in
// the key-value store.
struct MallCoinAccess {
  static std::function<double()> getGameCoin;
  static std::function<void(double)> setGameCoin;
  static std::function<double()> getRate;  // device coins per server coin (the mall's GameCoinRate)
  static std::function<double()> getShowRate;
  static std::function<void(double)> setShowRate;
  static void Reset();
};

// The player's reward state shared by the game and the SDK pages.
class PlayerInfo {
 public:
  enum class NewcomerWelfareTaskType { game_level = 0, install = 1, ad_num = 2, invite = 3 };

  struct OfferWallGame {
    int invitedType = 0;
    std::string pkgName;
  };

  static std::optional<PlayerBonusRecord> PlayerWithdrawInfo;
  static engine::UiEvent<double, double> scoreSyncListener;  // (coin, bonus)

  // Outside services: the bonus-pool fetch, the offer wall's game list and the newcomer task's data listener.
  static std::function<void(std::function<void(const PlayerBonusRecord&)>)> requestBonusPool;
  static std::function<std::optional<std::vector<OfferWallGame>>()> offerWallGames;
  static std::function<void(NewcomerWelfareTaskType, int)> newcomerDataListener;

  static int GameLevel();
  static void SetGameLevel(int level);
  static int NewcomerWelfareGame_level();
  static int NewcomerWelfareInstall();
  static int NewcomerWelfareAd_num();
  static int NewcomerWelfareInvite();

  static void InitUserScoreInfo();
  static void UpdateScore(double coinAmount);
  // bonus is today's earned bonus; the record's yesterday's bonus is added unless taken.
  static void UpdateScore(double coinAmount, double bonus);
  static double GetTotalBonus();
  // A pool state fetched from the server becomes the held record; the balances are published when it changed.
  static void SetBonusRecord(const PlayerBonusRecord& record);
  // Coins and today's bonus credited by a reply that carries no totals (a redeemed code); publishes the balances.
  static void Credit(double addCoin, double addBonus);

  static void AddNewcomerWelfareData(NewcomerWelfareTaskType taskType, int count);
  static int GetNewcomerWelfareData(NewcomerWelfareTaskType taskType);
  static int GetNewcomerWelfareData(const std::string& taskType);
  static int SetNewcomerWelfareData(NewcomerWelfareTaskType taskType, int count);
  static int SetNewcomerWelfareData(const std::string& taskType, int count);
  static void CheckInstalledCount();

  static std::optional<NewcomerWelfareTaskType> ParseTaskType(const std::string& text);

  // Forgets the record and the listeners and restores the default services (tests).
  static void Reset();
};

}  // namespace Drelmo::Sorvik::QXSDK
