/*
 * Runs a page with one box that bounces open and then plays for its payment. OpenBox locks the
 * page, the bounce counts the showing when it starts and asks for the payment when it ends, and
 * the payment's callbacks either close the page or unlock it for another tap. Closing goes through
 * CloseView, which does nothing while isLockView is set.
 */
#include "reward_sdk/scenes/QXPopupBoxView.h"

#include "platform/fx/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/scenes/QXBoxPayment.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDK {

namespace tw = engine::tween;

// The root is held by Ref because the ad's answer can come after the page has closed. With a false
// answer the root stays where it is.
void ShowNativeRaisingRoot(engine::Component& page, engine::GameObject* root) {
  engine::Ref<engine::GameObject> raised(root);
  AdModel::ShowNative(page.gameObject()->name(), page.GetComponent<engine::GraphicRaycaster>(), [raised](bool shows) {
    if (auto* r = raised.get(); r && shows) r->transform().SetOffsetMin({0, 150});
  });
}

void QXPopupBoxView::Awake() {
  boxBtn = TemplateRef<engine::Button>(*this, "boxBtn");
  boxTextBtn = TemplateRef<engine::Button>(*this, "boxTextBtn");
  noThanksBtn = TemplateRef<engine::Button>(*this, "noThanksBtn");
  boxAni = TemplateRef<engine::Animation>(*this, "boxAni");
  Root = TemplateObject(*this, "Root");
  engine::Ref<QXPopupBoxView> self(this);
  auto open = [self] {
    if (auto* v = self.get()) v->OpenBox();
  };
  if (auto* b = boxBtn.get()) b->onClick.AddListener(open);
  if (auto* b = boxTextBtn.get()) b->onClick.AddListener(open);
  if (auto* b = noThanksBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->CloseView(true);
    });
  ShowNativeRaisingRoot(*this, Root.get());
}

void QXPopupBoxView::OpenBox() {
  // Sounds before the lock is checked, so a tap on a locked page is still heard.
  if (AudioManager* audio = AudioManager::Instance.get()) audio->SoundPlay("GameEnsure", 1);
  if (isLockView) return;
  if (!QXBoxPayment::TapAllowed(PopupBoxModel::Instance())) return;
  isLockView = true;
  PlayOpenAnimation();
}

void QXPopupBoxView::PlayOpenAnimation() {
  if (auto* a = boxAni.get()) a->Stop();
  engine::Ref<QXPopupBoxView> self(this);
  auto pay = [self] {
    if (!self.get()) return;
    QXBoxPayment::Play(
        "PopupBox",
        [self] {
          auto* v = self.get();
          if (!v) return;
          v->KillBoxTweens();
          // The lock has to be cleared before CloseView, or the page would stay open.
          v->isLockView = false;
          v->CloseView(false);
        },
        [self] {
          if (auto* v = self.get()) v->isLockView = false;
        });
  };
  auto count = [] { QXBoxPayment::MarkShown(PopupBoxModel::Instance(), true); };
  engine::GameObject* button = boxBtn ? boxBtn->gameObject() : nullptr;
  // Without a button there is no bounce to wait for; counting and paying at once keeps the page
  // from staying locked.
  if (!button) {
    count();
    pay();
    return;
  }
  engine::Transform& t = button->transform();
  tw::Sequence s = tw::NewSequence();
  // The steps run one after another: 0.2 + 0.3 + 0.3 = 0.8 s of bounce before the payment.
  s.Append(tw::DOScale(t, 1.05f, 0.2f)).Append(tw::DOScale(t, 0.7f, 0.3f)).Append(tw::DOScale(t, 1.2f, 0.3f));
  s.OnStart(count).OnComplete(pay);
}

void QXPopupBoxView::KillBoxTweens() {
  if (auto* b = boxBtn.get()) tw::DOKill(b->transform());
}

void QXPopupBoxView::CloseView(bool isClickQuit) {
  if (isLockView) return;
  KillBoxTweens();
  std::string name = gameObject()->name();
  Destroy();
  PopupBoxModel& model = PopupBoxModel::Instance();
  // Stamped when the page closes, not when it opens, on paid and declined closes alike.
  model.lastShowTime = SDKViewServices::localNow();
  if (isClickQuit) {
    ReportEvent_buttomClickCancel();
    if (model.IsShowInterstitialAd()) AdModel::Play("PopupBox", AdType::Interstitial, BannerType::size_smart);
  }
  AdModel::HideNative(name);
}

}  // namespace Drelmo::Sorvik::QXSDK
