/*
 * Brings a gift bubble onto the page, lets it settle, and turns one tap into an opening. Awake
 * hides everything and starts Appear, which places the bubble and hands over to ShowAnimation; the
 * end of that animation unlocks OpenBox. OpenTappedBox holds the part that needs no page, so it
 * works with any box's model.
 */
#include "reward_sdk/scenes/QXBubbleBoxView.h"

#include "platform/fx/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/scenes/QXBoxPayment.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDK {

namespace tw = engine::tween;

// The opening is counted on the tap, not on the payment, so a video closed early still uses up one
// of the day's openings.
void OpenTappedBox(const char* scene, ViewModelBase& model) {
  if (!ConfigManager::Instance().IsTimeToShowPivra(scene)) QXBoxPayment::Play(scene);
  QXBoxPayment::MarkShown(model, true);
}

void QXBubbleBoxView::Awake() {
  root = TemplateObject(*this, "root");
  box = TemplateObject(*this, "box");
  lizi = TemplateObject(*this, "lizi");
  bubbleBtn = TemplateRef<engine::Button>(*this, "bubbleBtn");
  ani = TemplateRef<engine::Animation>(*this, "ani");
  engine::Ref<QXBubbleBoxView> self(this);
  if (auto* b = bubbleBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OpenBox();
    });
  if (auto* r = root.get()) r->SetActive(false);
  if (auto* l = lizi.get()) l->SetActive(false);
  StartRoutine(Appear());
}

engine::Routine QXBubbleBoxView::Appear() {
  // The root stays hidden for a frame, and showPos is read only after it, so a position set just
  // after the page was created still counts.
  co_await engine::NextFrame();
  if (auto* r = root.get()) {
    r->transform().SetLocalPosition(BubbleModel::Instance().showPos);
    r->SetActive(true);
  }
  ShowAnimation();
}

void QXBubbleBoxView::ShowAnimation() {
  // OpenBox ignores taps until OnComplete clears this lock.
  isLockView = true;
  auto* image = bubbleBtn ? bubbleBtn->GetComponent<engine::Graphic>() : nullptr;
  engine::GameObject* body = box.get();
  tw::Sequence s = tw::NewSequence();
  if (image) {
    image->SetColor({1, 1, 1, 0});
    s.Append(tw::DOColor(*image, engine::Color::White(), 0.5f));
  }
  if (body) {
    engine::Transform& t = body->transform();
    engine::Vec3 p = t.localPosition();
    t.SetLocalScale({0.9f, 0.9f, 0.9f});
    s.Join(tw::DOScale(t, 1.0f, 0.5f));
    // Rises 20 units and returns to its start within the same half second as the fade and the
    // growth.
    s.Join(tw::DOLocalPath(t, {p, p + engine::Vec3{0, 20, 0}, p}, 0.5f, tw::PathType::Linear, 10));
  }
  engine::Ref<QXBubbleBoxView> self(this);
  s.SetEase(engine::tween::Ease::Linear).OnComplete([self] {
    auto* v = self.get();
    if (!v) return;
    if (auto* a = v->ani.get()) a->Play("bubbleIdle");
    if (auto* l = v->lizi.get()) l->SetActive(true);
    v->isLockView = false;
  });
}

void QXBubbleBoxView::OpenBox() {
  if (isLockView) return;
  OpenTappedBox("BubbleBox", BubbleModel::Instance());
  // The video and the payment run on without the page.
  Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDK
