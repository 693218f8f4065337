/*
 * Puts a pulsing hand on one button and closes the guide after that button's click. ShowView opens
 * the common view, Awake fetches its two objects, and ShowButton starts the placing routine before
 * handing the click to the base class, whose callback calls CloseView.
 */
#include "reward_sdk/scenes/QXGuideView.h"

#include "platform/scene/ReferenceCollector.h"
#include "platform/tween/TransformTweens.h"
#include "reward_sdk/core/views/SDKUIManager.h"

namespace Drelmo::Sorvik::QXSDK {

void QXGuideView::Awake() {
  if (auto* refs = GetComponent<engine::ReferenceCollector>()) {
    target = refs->GetObject("target");
    hand = refs->GetObject("hand");
  }
}

QXGuideView* QXGuideView::ShowView(int sortingOrder) {
  engine::GameObject* view = SDKUIManager::Instance().ShowView(SceneCommonType::GuideView, nullptr, sortingOrder);
  return view ? view->GetComponent<QXGuideView>() : nullptr;
}

void QXGuideView::ShowButton(engine::Button* btn) {
  if (!btn) return;
  const int order = SortingOrder();
  StartRoutine(HandRoutine(engine::Ref<engine::Button>(btn), order));
  engine::Ref<QXGuideView> self(this);
  QXGuideBaseView::ShowButton(btn, [self] {
    if (QXGuideView* guide = self.get()) guide->CloseView();
  });
}

engine::Routine QXGuideView::HandRoutine(engine::Ref<engine::Button> btn, int order) {
  co_await engine::WaitForEndOfFrame();
  engine::Button* b = btn.get();
  if (!b) co_return;
  if (engine::GameObject* t = target.get()) t->transform().SetPosition(b->gameObject()->transform().position());
  if (engine::GameObject* h = hand.get()) {
    // A pulse left from an earlier ShowButton is killed first, so two endless tweens do not drive
    // the same scale.
    engine::tween::DOKill(h->transform());
    engine::tween::DOScale(h->transform(), 0.75f, 0.8f)
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
    // One above the button: with the guide at order 50, the base raises the button to 51 and this
    // puts the hand at 52.
    AddCanvasComponent(h, order + 1);
  }
}

void QXGuideView::CloseView() { Destroy(); }

}  // namespace Drelmo::Sorvik::QXSDK
