#pragma once
#include "platform/scene/Component.h"
#include "reward_sdk/core/records/SceneType.h"

namespace Drelmo::Sorvik::QXSDK {

// A game-screen button that opens a reward scene (Slot, Turntable or ScratchCard). It shows only while the
// scene's switch is on, as of its last FlushUI (on creation and whenever a caller refreshes it); a tap asks the
// scene's model, whose rules decide. The turntable has no switch, so its button stays hidden.
// Template type "QXEntrance" {"sceneType": "Slot"}.
class QXEntrance : public engine::Component {
 public:
  SceneType sceneType = SceneType::None;

  void FlushUI();
  void OpenView();

 protected:
  void Start() override;
};

}  // namespace Drelmo::Sorvik::QXSDK
