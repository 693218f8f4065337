#pragma once

namespace Drelmo::Sorvik::QXSDK {

// The bounds of a balance or amount from outside (replies, the Android layer): a finite number from 0 to
// kMaxAmount. Anything else takes the caller's failure path.
inline constexpr double kMaxAmount = 1e9;
inline bool IsAmount(double v) { return v >= 0 && v <= kMaxAmount; }  // false for NaN and the infinities

}  // namespace Drelmo::Sorvik::QXSDK
