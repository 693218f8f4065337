/*
 * Holds three callbacks that start as do-nothing lambdas, so callers need no test for an empty
 * function; ResetDefaults puts the same lambdas back.
 */
#include "reward_sdk/extensions/framework/GameServices.h"

namespace Drelmo::Sorvik::QXSDKExtends {

std::function<double()> GameServices::getMoney = [] { return 0.0; };
std::function<void()> GameServices::showBoxReward = [] {};
std::function<void(double)> GameServices::flyCoin = [](double) {};

void GameServices::ResetDefaults() {
  getMoney = [] { return 0.0; };
  showBoxReward = [] {};
  flyCoin = [](double) {};
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
