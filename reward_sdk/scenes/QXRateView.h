#pragma once

namespace Drelmo::Sorvik::QXSDK {

// The in-game rate prompt.
class QXRateView {
 public:
  // Only a log line once the player has rated; otherwise asks the common service whether to prompt.
  static void ShowView();
  // Makes the bridge's OpenRateGuide open this view.
  static void Install();
};

}  // namespace Drelmo::Sorvik::QXSDK
