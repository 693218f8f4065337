/*
 * Opens a guide over a given button, shows a hand on it shortly afterwards and, when forced, takes
 * the button's next click to close. ShowView fills in guideButton and isForce, Start uses isForce
 * for the mask and hides the hand, and PointAtButton does the rest after a 0.1 second wait.
 */
#include "reward_sdk/scenes/QXGuideView_ButtonClick.h"

#include "platform/scene/ReferenceCollector.h"
#include "reward_sdk/core/views/SDKUIManager.h"

namespace Drelmo::Sorvik::QXSDK {

void QXGuideView_ButtonClick::Awake() {
  if (auto* refs = GetComponent<engine::ReferenceCollector>()) {
    guideHand = refs->GetObject("guideHand");
    LockMask = refs->GetObject("LockMask");
  }
}

QXGuideView_ButtonClick* QXGuideView_ButtonClick::ShowView(engine::Button* guideButton, bool isForce) {
  if (!guideButton) return nullptr;
  auto* canvas = guideButton->gameObject()->GetComponentInParent<engine::Canvas>(true);
  const int order = canvas ? canvas->sortingOrder() : 0;
  // Also covers a button without a parent canvas, for which order was set to 0; no view has been
  // opened yet.
  if (order == 0) return nullptr;
  engine::GameObject* view =
      SDKUIManager::Instance().ShowView(SceneCommonType::GuideView_ButtonClick, nullptr, order + 1);
  auto* guide = view ? view->GetComponent<QXGuideView_ButtonClick>() : nullptr;
  if (!guide) return nullptr;
  guide->guideButton = guideButton;
  guide->isForce = isForce;
  return guide;
}

void QXGuideView_ButtonClick::Start() {
  if (engine::GameObject* mask = LockMask.get()) mask->SetActive(isForce);
  if (engine::GameObject* h = guideHand.get()) h->SetActive(false);
  StartRoutine(PointAtButton());
}

engine::Routine QXGuideView_ButtonClick::PointAtButton() {
  co_await engine::WaitSeconds(0.1);
  engine::Button* btn = guideButton.get();
  if (engine::GameObject* h = guideHand.get()) {
    ShowObject(h, 1);
    if (btn) h->transform().SetPosition(btn->gameObject()->transform().position());
  }
  // Unforced, the button keeps its own canvas and click event; the guide only points at it.
  if (!isForce || !btn) co_return;
  engine::Ref<QXGuideView_ButtonClick> self(this);
  ShowButton(btn, [self] {
    QXGuideView_ButtonClick* guide = self.get();
    if (!guide) return;
    // This removes the button's record, so the base class's own lowering after the callback finds
    // none and does nothing.
    if (engine::Button* b = guide->guideButton.get()) guide->RemoveCanvasComponent(b->gameObject());
    if (engine::GameObject* h = guide->guideHand.get()) h->SetActive(false);
    guide->CloseView();
  });
}

void QXGuideView_ButtonClick::OnNextGuideClick() { CloseView(); }

void QXGuideView_ButtonClick::CloseView() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDK
