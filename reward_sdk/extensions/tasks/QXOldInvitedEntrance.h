#pragma once
#include "platform/fx/Animation.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The old-user invitation's home icon: shown while the old_invited switch is on. Each refresh fetches the
// balance: a player who has seen the page before gets it opened once a run, otherwise the badge lights when the
// amount reaches the minimum. Children: "Btn" (the button), "light" (the glow behind it, an Animation
// with the looping clip "light") and "tips" (the badge).
class QXOldInvitedEntrance : public engine::Component {
 public:
  static constexpr const char* kLightClip = "light";

  engine::Ref<engine::Animation> light;
  engine::Ref<engine::GameObject> tips;

  void FlushUI();
  void OpenView();
  // The badge and its glow on or off.
  void SetBadge(bool on);
  static void Install();

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
