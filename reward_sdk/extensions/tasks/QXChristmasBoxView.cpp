/*
 * Runs the Christmas reward box from its entrance to its closing. Start scales the box in and
 * brings up the no-thanks button later; a tap on the box locks the page, plays a pulse and then
 * starts the reward flow, whose answer closes the page. isLockView is what keeps taps and closing
 * apart: while it is set, both OnBoxClick and CloseView return at once.
 */
#include "reward_sdk/extensions/tasks/QXChristmasBoxView.h"

#include <nlohmann/json.hpp>

#include "frame/utils/RandomUtils.h"
#include "platform/fx/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/scenes/QXRewardView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;

void QXChristmasBoxView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXChristmasBoxView>("QXChristmasBoxView");
}

void QXChristmasBoxView::ReadFields(const nlohmann::json& f) {
  // Entries that are not strings are skipped, so the list can be shorter than the array or empty.
  if (auto it = f.find("Sprites"); it != f.end() && it->is_array())
    for (const auto& s : *it)
      if (s.is_string()) Sprites.push_back(s.get<std::string>());
}

void QXChristmasBoxView::Awake() {
  QXExtendsView::Awake();
  BindClick("boxBtn", &QXChristmasBoxView::OnBoxClick);
  BindClick("noThanksBtn", &QXChristmasBoxView::OnNoThanksClick);
}

void QXChristmasBoxView::OnNoThanksClick() { CloseView(true); }

void QXChristmasBoxView::Start() {
  engine::GameObject* noThanks = RefObject("noThanksBtn");
  engine::GameObject* box = RefObject("boxAni");
  engine::GameObject* mask = RefObject("mask");
  auto* maskImage = mask ? mask->GetComponent<engine::Image>() : nullptr;
  // Zero scale and a clear mask are the starting state of the entrance and have to be set before
  // the tween runs.
  if (noThanks) noThanks->transform().SetLocalScale({0, 0, 0});
  if (maskImage) maskImage->SetColor({0, 0, 0, 0});
  if (box) {
    box->transform().SetLocalScale({0, 0, 0});
    engine::Ref<engine::GameObject> later(noThanks);
    engine::Ref<engine::Image> shade(maskImage);
    // The box takes 0.5 s, the button then waits 3 s and grows for 0.2 s, so it is at full size
    // about 3.7 s after Start. References are captured because the page may be closed in between.
    tw::DOScale(box->transform(), 1.f, 0.5f).OnComplete([later, shade] {
      if (engine::GameObject* n = later.get()) tw::DOScale(n->transform(), 1.f, 0.2f).SetDelay(3.f);
      if (engine::Image* m = shade.get()) m->SetColor({0, 0, 0, 0.6f});
    });
  }
  if (engine::GameObject* i = RefObject("image"); i && !Sprites.empty())
    if (auto* image = i->GetComponent<engine::Image>()) {
      image->SetSprite(engine::Sprites::Load(Sprites[RandomUtils::Range(0, static_cast<int>(Sprites.size()))]));
      // Has to follow SetSprite, as the size is taken from the picture just set.
      image->SetNativeSize();
    }
  SDKExtendsReport::Report("tree_reward_pageshow");
}

void QXChristmasBoxView::StopBoxTweens() {
  if (engine::GameObject* b = RefObject("boxBtn")) tw::DOKill(b->transform());
}

void QXChristmasBoxView::OnBoxClick() {
  if (isLockView) return;
  // Held through the pulse, so a second tap cannot start a second reward and no-thanks cannot
  // close the page under the running tween.
  isLockView = true;
  if (engine::GameObject* ani = RefObject("boxAni"))
    if (auto* clip = ani->GetComponent<engine::Animation>(); clip && clip->IsPlaying("popupBoxIdle")) clip->Stop();
  SDKExtendsReport::Report("tree_reward_click");
  engine::Ref<QXChristmasBoxView> self(this);
  // Runs after the pulse, or at once when there is no boxBtn to animate. Releasing the lock at its
  // end lets the reward's answer close the page.
  auto done = [self] {
    QXChristmasBoxView* v = self.get();
    if (!v) return;
    core::QXRewardView::ShowChristmasReward([self] {
      if (QXChristmasBoxView* b = self.get()) b->CloseView(false);
    });
    v->StopBoxTweens();
    v->isLockView = false;
  };
  engine::GameObject* box = RefObject("boxBtn");
  if (!box) return done();
  tw::Sequence s = tw::NewSequence();
  // The three steps run one after another and take 0.2 + 0.3 + 0.3 = 0.8 s.
  s.Append(tw::DOScale(box->transform(), 1.05f, 0.2f))
      .Append(tw::DOScale(box->transform(), 0.7f, 0.3f))
      .Append(tw::DOScale(box->transform(), 1.2f, 0.3f));
  s.OnComplete(done);
}

void QXChristmasBoxView::CloseView(bool isClickQuit) {
  if (isLockView) return;
  // Done while the page still exists, because the box is found through its references and its
  // tweens must not outlive it.
  StopBoxTweens();
  Destroy();
  if (isClickQuit) ReportEvent_buttomClickCancel();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
