/*
 * Supplies the moves that the guides built on it share. A tap on the area calls OnNextGuideClick,
 * which the derived guide implements; PointAt lays the hand on a button, and the function from
 * AfterButton removes it and moves the guide on. Finish stores the key that Open tests, so a
 * finished guide does not open again.
 */
#include "reward_sdk/extensions/tasks/QXRebateGuideBase.h"

#include "platform/tween/TransformTweens.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;

void QXRebateGuideBase::Awake() {
  guideHand = core::TemplateObject(*this, "guideHand");
  guideTextBg = core::TemplateObject(*this, "guideTextBg");
  guideText = core::TemplateRef<engine::Text>(*this, "guideText");
  if (engine::GameObject* area = core::TemplateObject(*this, "tapArea")) {
    engine::Ref<QXRebateGuideBase> self(this);
    area->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
      if (QXRebateGuideBase* guide = self.get()) guide->OnNextGuideClick();
    });
  }
}

void QXRebateGuideBase::PointAt(engine::GameObject* target, int addLayer) {
  engine::GameObject* hand = guideHand.get();
  if (!hand || !target) return;
  ShowObject(hand, addLayer);
  hand->transform().SetPosition(target->transform().position());
  // The earlier endless pulse has to stop before the scale is reset, or it would go on changing
  // the scale beside the new one.
  tw::DOKill(hand->transform());
  hand->transform().SetLocalScale({1, 1, 1});
  tw::DOScale(hand->transform(), 0.75f, 0.8f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::Linear);
}

std::function<void()> QXRebateGuideBase::AfterButton(int next) {
  engine::Ref<QXRebateGuideBase> self(this);
  return [self, next] {
    QXRebateGuideBase* guide = self.get();
    if (!guide) return;
    if (engine::GameObject* hand = guide->guideHand.get()) {
      guide->RemoveCanvasComponent(hand);
      hand->SetActive(false);
    }
    // Both fields are set before the call, so the derived guide's handler already finds the new
    // step and an unblocked tap.
    guide->isBreakClick = false;
    guide->guideIndex = next;
    guide->OnNextGuideClick();
  };
}

void QXRebateGuideBase::Finish(const char* shownKey) {
  // The key is saved before closing, so the guide counts as seen even if a lock keeps it open.
  engine::KeyValueStore::SetInt(shownKey, 1);
  CloseView();
}

void QXRebateGuideBase::LowerShown() {
  if (engine::GameObject* item = showItem.get()) RemoveCanvasComponent(item);
  showItem = nullptr;
}

void QXRebateGuideBase::LayoutText() {
  if (engine::GameObject* bg = guideTextBg.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*bg);
}

void QXRebateGuideBase::CloseView() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
