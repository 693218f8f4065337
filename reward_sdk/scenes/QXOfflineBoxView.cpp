/*
 * Runs a page where the player picks one of several gifts and is paid for it. An accepted pick
 * sets isLockView, hides the other gifts, moves the chosen one into place, opens it, waits, then
 * starts the payment and closes the page. CloseView does nothing while the lock is set, so the
 * settlement has to clear it first. Callbacks hold a Ref to the page and look it up again when
 * they run.
 */
#include "reward_sdk/scenes/QXOfflineBoxView.h"

#include "platform/fx/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/scenes/GiftItem.h"
#include "reward_sdk/scenes/QXBoxPayment.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDK {

namespace tw = engine::tween;

void QXOfflineBoxView::Awake() {
  noThankBtn = TemplateRef<engine::Button>(*this, "noThankBtn");
  items.clear();
  for (GiftItem* item : gameObject()->GetComponentsInChildren<GiftItem>(true)) items.emplace_back(item);
  engine::Ref<QXOfflineBoxView> self(this);
  if (auto* b = noThankBtn.get()) {
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->CloseView(true);
    });
    engine::Transform& t = b->transform();
    t.SetLocalScale({0, 0, 0});
    // The decline button starts at scale 0 and grows from 1.5 s to 2.0 s after opening (1.5 s
    // delay, 0.5 s tween).
    tw::DOScale(t, 1.0f, 0.5f).SetDelay(1.5f);
  }
  Layout();
  AdModel::ShowNative(gameObject()->name(), GetComponent<engine::GraphicRaycaster>());
}

void QXOfflineBoxView::Layout() {
  engine::Ref<QXOfflineBoxView> self(this);
  for (size_t i = 0; i < items.size(); ++i)
    if (GiftItem* item = items[i].get())
      item->Init(static_cast<int>(i), [self](int index) {
        if (auto* v = self.get()) v->Get(index);
      });
}

void QXOfflineBoxView::Get(int index) {
  if (isLockView) return;
  if (index < 0 || index >= static_cast<int>(items.size()) || !items[index]) return;
  // Asked before the lock is set, so a refused tap leaves the page usable.
  if (!QXBoxPayment::TapAllowed(OfflineBoxModel::Instance())) return;
  // Locked from the pick to the payment: a second tap on the picked gift is not a second opening.
  isLockView = true;
  PlayMoveAni(*items[index]);
}

void QXOfflineBoxView::PlayMoveAni(GiftItem& item) {
  for (auto& other : items)
    if (GiftItem* g = other.get(); g && g != &item) g->gameObject()->SetActive(false);
  if (auto* a = item.idle.get()) a->Stop();
  if (auto* b = item.bg.get()) b->SetEnabled(false);
  engine::Ref<QXOfflineBoxView> self(this);
  engine::Ref<GiftItem> picked(&item);
  tw::DOLocalMove(item.transform(), openAwardPos, 1.0f).OnComplete([self, picked] {
    if (auto* g = picked.get())
      if (auto* o = g->open.get()) o->SetActive(true);
    if (auto* v = self.get()) v->StartRoutine(v->SettleLater());
  });
}

engine::Routine QXOfflineBoxView::SettleLater() {
  // Added to the 1.0 s move, this puts the payment about 2 s after the tap.
  co_await engine::WaitSeconds(1);
  OpenSettle();
}

void QXOfflineBoxView::OpenSettle() {
  QXBoxPayment::MarkShown(OfflineBoxModel::Instance(), true);
  QXBoxPayment::Play("OfflineBox");
  // CloseView returns at once while the lock is set. Play gets no callbacks here, so the page
  // closes without waiting for a result.
  isLockView = false;
  CloseView(false);
}

void QXOfflineBoxView::CloseView(bool isClickQuit) {
  if (isLockView) return;
  // Kept for HideNative, which runs after Destroy().
  std::string name = gameObject()->name();
  Destroy();
  if (isClickQuit) {
    ReportEvent_buttomClickCancel();
    if (OfflineBoxModel::Instance().IsShowInterstitialAd())
      AdModel::Play("OfflineBox", AdType::Interstitial, BannerType::size_smart);
  }
  AdModel::HideNative(name);
}

}  // namespace Drelmo::Sorvik::QXSDK
