#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One cell of the prize board: the running highlight (turnEff) and the selection (seletEff).
class RotaryCell : public engine::Component {
 public:
  enum class EffType { turn = 0, select = 1, all = 2 };

  std::vector<engine::Ref<engine::GameObject>> turnEff;
  std::vector<engine::Ref<engine::GameObject>> seletEff;

  // The cell's "turn" and "select" children, when present.
  void FindEffects();
  void ShowEff(EffType type, bool on);
  void HideAllEff();
  // Switches the running highlight off 0.1 s from now.
  void HideEffAni();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
