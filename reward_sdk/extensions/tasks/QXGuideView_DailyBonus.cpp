/*
 * Opens the daily bonus guide until it has been finished once, and wires its two buttons. ShowView
 * tests the stored flag kShownKey, and only OnNextGuideClick writes it, so leaving through
 * closeBtn lets the guide open again next time.
 */
#include "reward_sdk/extensions/tasks/QXGuideView_DailyBonus.h"

#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXGuideView_DailyBonus::Install() { RegisterViewComponent<QXGuideView_DailyBonus>("QXGuideView_DailyBonus"); }

void QXGuideView_DailyBonus::ShowView(int sortingOrder) {
  if (engine::KeyValueStore::GetInt(kShownKey, 0) == 1) return;
  core::SDKUIManager::Instance().ShowView(core::SceneCommonType::GuideView_DailyBonus, nullptr, sortingOrder);
}

void QXGuideView_DailyBonus::Awake() {
  engine::Ref<QXGuideView_DailyBonus> self(this);
  if (auto* next = core::TemplateRef<engine::Button>(*this, "nextBtn"))
    next->onClick.AddListener([self] {
      if (auto* g = self.get()) g->OnNextGuideClick();
    });
  if (auto* close = core::TemplateRef<engine::Button>(*this, "closeBtn"))
    close->onClick.AddListener([self] {
      if (auto* g = self.get()) g->CloseView();
    });
}

void QXGuideView_DailyBonus::OnNextGuideClick() {
  // Saved before CloseView, which does nothing while isLockView is set: the guide counts as
  // finished even if it cannot close yet.
  engine::KeyValueStore::SetInt(kShownKey, 1);
  CloseView();
}

void QXGuideView_DailyBonus::CloseView() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
