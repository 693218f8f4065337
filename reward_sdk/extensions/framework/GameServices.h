#pragma once
#include <functional>

namespace Drelmo::Sorvik::QXSDKExtends {

// The game's services that the reward scenes and feature pages call. The game installs them; until then each
// answers its neutral value (no money, nothing shown, nothing flown).
struct GameServices {
  // The game's own box reward (a random amount from the game's configuration).
  static std::function<double()> getMoney;
  // A box payment: the game's reward window shows getMoney() as a box reward (it starts no new board).
  static std::function<void()> showBoxReward;
  // Adds the amount to the local game coin and flies coins into the HUD; also for 0.
  static std::function<void(double amount)> flyCoin;

  static void ResetDefaults();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
