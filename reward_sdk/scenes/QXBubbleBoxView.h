#pragma once
#include "reward_sdk/core/views/QXView.h"

namespace Drelmo::Sorvik::QXSDK {

// The bubble box: a floating gift bubble over the board that closes when it is tapped (its reward flow belongs
// to the reward scenes and is not here).
class QXBubbleBoxView : public QXView {
 protected:
  void Awake() override;
};

// Registers the reward scenes' view component types.
void InstallSceneViews();

}  // namespace Drelmo::Sorvik::QXSDK
