#include "reward_sdk/scenes/QXBubbleBoxView.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/scenes/cashout/QXWithdrawWalletView.h"

namespace Drelmo::Sorvik::QXSDK {

void QXBubbleBoxView::Awake() {
  engine::GameObject* box = gameObject()->FindDeep("Box");
  auto* button = box ? box->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  engine::Ref<QXBubbleBoxView> self(this);
  button->onClick.AddListener([self] {
    if (QXBubbleBoxView* v = self.get()) v->Destroy();
  });
}

void InstallSceneViews() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Template::RegisterComponent("QXBubbleBoxView", [](engine::GameObject& o, const nlohmann::json&) {
    return static_cast<engine::Component*>(o.AddComponent<QXBubbleBoxView>());
  });
  InstallWithdrawViews();
}

}  // namespace Drelmo::Sorvik::QXSDK
