/*
 * Turns the wheel's configuration and show rules into label text, angle offsets and spin limits
 * without keeping any state, so that equal inputs give equal results.
 */
#include "reward_sdk/extensions/malls/QXNewWheelRules.h"

#include <algorithm>
#include <cmath>

#include "reward_sdk/core/config/EnterSDKConfig.h"

namespace Drelmo::Sorvik::QXSDKExtends {

std::string QXNewWheelRules::PercentText(double rate) {
  long long percent = std::llround(rate * 100);
  return percent == 0 ? std::string() : std::to_string(percent);
}

// Eight slices give 45 degrees: t / 2 is 22, so the range is -20 up to but not including 21.
std::pair<int, int> QXNewWheelRules::JitterRange(float angle) {
  int t = static_cast<int>(angle);
  int low = 2 - t / 2, high = t / 2 - 1;
  if (low >= high) return {0, 1};
  return {low, high};
}

std::optional<int> QXNewWheelRules::WinningIndex(const std::vector<QXNewWheelInfo>& segments, int wheelId) {
  std::optional<int> found;
  for (size_t i = 0; i < segments.size(); ++i)
    if (segments[i].id == wheelId) found = static_cast<int>(i);
  return found;
}

// A missing rule set allows no spin. With levelMaxPerRound -1, levelMaxPerDay 5 and 3 spins
// already counted, 999 is cut to 2.
int QXNewWheelRules::RoundLimit(const QXSDK::QXGameSceneConfig* rules, int currentLevel) {
  if (!rules) return 0;
  int limit = rules->levelMaxPerRound == -1 ? 999 : rules->levelMaxPerRound;
  if (rules->levelMaxPerDay >= 0) limit = std::min(limit, rules->levelMaxPerDay - currentLevel);
  return std::max(limit, 0);
}

std::string QXNewWheelRules::CounterText(const std::string& label, int playTimes, int limit) {
  if (limit < 2) return "";
  return label + ":" + std::to_string(playTimes) + "/" + std::to_string(limit);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
