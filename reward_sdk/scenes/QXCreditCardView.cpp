#include "reward_sdk/scenes/QXCreditCardView.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDK {

void QXCreditCardView::ShowView() { SDKUIManager::Instance().ShowView(SceneCommonType::CreditCard, nullptr, -1); }

void QXCreditCardView::Awake() {
  engine::Ref<QXCreditCardView> self(this);
  if (auto* close = TemplateRef<engine::Button>(*this, "closeBtn"))
    close->onClick.AddListener([self] {
      if (auto* v = self.get()) v->CloseView();
    });
}

}  // namespace Drelmo::Sorvik::QXSDK
