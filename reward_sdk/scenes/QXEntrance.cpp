/*
 * Ties a button on this object to a reward scene: Start wires the tap to OpenView and then lets
 * FlushUI set the whole object's visibility from the SDK's answer for sceneType.
 */
#include "reward_sdk/scenes/QXEntrance.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/scene_models/SceneModels.h"

namespace Drelmo::Sorvik::QXSDK {

void QXEntrance::Start() {
  engine::Ref<QXEntrance> self(this);
  gameObject()->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
    if (QXEntrance* e = self.get()) e->OpenView();
  });
  FlushUI();
}

void QXEntrance::FlushUI() { gameObject()->SetActive(QXSDK::SceneEntrance(sceneType)); }

void QXEntrance::OpenView() {
  switch (sceneType) {
    case SceneType::Slot: SlotModel::Instance().Show(nullptr); break;
    case SceneType::Turntable: TurntableModel::Instance().Show(nullptr); break;
    case SceneType::ScratchCard: ScratchCardModel::Instance().Show(nullptr); break;
    // None and scene types without a case here make the tap do nothing.
    default: break;
  }
}

}  // namespace Drelmo::Sorvik::QXSDK
