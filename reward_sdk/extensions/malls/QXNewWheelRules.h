#pragma once
#include <optional>
#include <string>
#include <vector>

#include "reward_sdk/extensions/malls/QXNewWheelRecords.h"

namespace Drelmo::Sorvik::QXSDK {
struct QXGameSceneConfig;
}

namespace Drelmo::Sorvik::QXSDKExtends {

// The wheel page's arithmetic as plain functions: segment geometry, labels, the turn to a prize and the page's
// spin allowance.
struct QXNewWheelRules {
  // 360 / n degrees per segment (n > 0).
  static float SegmentAngle(int n) { return 360.0f / static_cast<float>(n); }
  // The segment's own z rotation: the middle of its slice.
  static float SegmentRotation(int index, float angle) { return (static_cast<float>(index) + 0.5f) * angle; }
  // "x" + rate x 100 with no decimals + "%"; a rate of 0 shows no digits ("x%").
  static std::string AwardText(double rate) { return "x" + PercentText(rate) + "%"; }
  // rate x 100 with no decimals, "" for 0 (the "rewardRate" of the reports).
  static std::string PercentText(double rate);
  // The icon and text scale of narrow slices: angle / 60 below 60 degrees, else 1.
  static float IconScale(float angle) { return angle < 60 ? angle / 60 : 1.0f; }
  // The random offset range [first, second) inside a slice of `angle` degrees: 2 - t/2 .. t/2 - 1 with t the whole
  // degrees; a range that would be empty (91 segments or more) is {0} alone.
  static std::pair<int, int> JitterRange(float angle);
  // The wheel's end angle for the winning index k: four whole turns back, then the slice, then the offset.
  static float TargetAngle(float angle, int k, int j) { return -1440.0f - angle * static_cast<float>(k) + j; }
  // The last segment whose id is wheelId, none without one.
  static std::optional<int> WinningIndex(const std::vector<QXNewWheelInfo>& segments, int wheelId);
  // Spins allowed on one page: levelMaxPerRound (-1: 999), at most the day's spins left, never below 0.
  static int RoundLimit(const QXSDK::QXGameSceneConfig* rules, int currentLevel);
  // The free-spin counter: "<label>:<played>/<limit>" when the page allows 2 spins or more, else "".
  static std::string CounterText(const std::string& label, int playTimes, int limit);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
