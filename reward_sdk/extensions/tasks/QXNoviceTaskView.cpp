/*
 * Runs the envelope's box page from tap to reward pop-up. Awake makes root tappable and picks the
 * title picture; a tap goes through OpenBox to PlayScaleAni, whose completion closes this page and
 * opens the reward page. isLockView is set for the whole animation, so further taps and close
 * requests are ignored until it ends.
 */
#include "reward_sdk/extensions/tasks/QXNoviceTaskView.h"

#include <nlohmann/json.hpp>

#include "frame/language/LanguagesTool.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;

void QXNoviceTaskView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXNoviceTaskView>("QXNoviceTaskView");
}

// Takes over only string values; a missing or differently typed field keeps its current value.
// Awake reads both names once, so they must be set before it runs.
void QXNoviceTaskView::ReadFields(const nlohmann::json& f) {
  if (auto it = f.find("titleImgEn"); it != f.end() && it->is_string()) titleImgEn = it->get<std::string>();
  if (auto it = f.find("titleImgId"); it != f.end() && it->is_string()) titleImgId = it->get<std::string>();
}

engine::GameObject* QXNoviceTaskView::Obj(const char* name) const {
  auto* refs = GetComponent<engine::ReferenceCollector>();
  return refs ? refs->GetObject(name) : nullptr;
}

void QXNoviceTaskView::Awake() {
  QXExtendsView::Awake();
  if (engine::GameObject* root = Obj("root")) {
    engine::Ref<QXNoviceTaskView> self(this);
    root->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
      if (QXNoviceTaskView* v = self.get()) v->OpenBox();
    });
  }
  engine::GameObject* title = Obj("title");
  if (auto* image = title ? title->GetComponent<engine::Image>() : nullptr) {
    const bool id = LanguagesTool::Ins().GetCountryCode() == ECountryCode::ID;
    const std::string& sprite = id ? titleImgId : titleImgEn;
    // An empty sprite name leaves the template's own picture in place.
    if (!sprite.empty()) {
      image->SetSprite(engine::Sprites::Load(sprite));
      image->SetNativeSize();
    }
  }
  SDKExtendsReport::Report("novice_task_page_show");
}

void QXNoviceTaskView::OpenBox() {
  if (isLockView) return;
  isLockView = true;
  if (core::AudioManager* audio = core::AudioManager::Instance.get()) audio->SoundPlay("GameEnsure", 1);
  PlayScaleAni();
}

void QXNoviceTaskView::PlayScaleAni() {
  if (engine::GameObject* ani = Obj("boxAni"))
    if (auto* clip = ani->GetComponent<engine::Animation>(); clip && clip->IsPlaying("popupBoxIdle")) clip->Stop();
  engine::Ref<QXNoviceTaskView> self(this);
  // Shared by the animated and the direct path. The lock must be released before CloseView, which
  // otherwise returns without closing; false keeps this automatic close from being reported as a
  // cancel. The page type is set before ShowView is called.
  auto done = [self] {
    QXNoviceTaskView* v = self.get();
    if (!v) return;
    v->StopBoxTweens();
    v->isLockView = false;
    v->CloseView(false);
    // The envelope's reward pop-up reads the model's envelope.
    NoviceTaskModel& model = NoviceTaskModel::Instance();
    model.sceneType = ExtendsSceneType::NoviceTaskReward;
    model.ShowView();
  };
  engine::GameObject* box = Obj("boxBtn");
  engine::GameObject* opened = Obj("openBox");
  // With either object missing there is nothing to animate, so the box counts as opened at once
  // and the lock is not left on.
  if (!box || !opened) return done();
  tw::Sequence s = tw::NewSequence();
  // The steps run one after another for 2.4 seconds in all: the box pulses and shrinks to nothing,
  // then the opened box grows to full size. The last step scales from 1 to 1 and serves as a
  // one-second hold.
  s.Append(tw::DOScale(box->transform(), 1.05f, 0.2f))
      .Append(tw::DOScale(box->transform(), 0.7f, 0.3f))
      .Append(tw::DOScale(box->transform(), 1.2f, 0.3f))
      .Append(tw::DOScale(box->transform(), 0.f, 0.3f))
      .Append(tw::DOScale(opened->transform(), 1.f, 0.3f))
      .Append(tw::DOScale(opened->transform(), 1.f, 1.0f));
  s.OnComplete(done);
}

void QXNoviceTaskView::StopBoxTweens() {
  if (engine::GameObject* box = Obj("boxBtn")) tw::DOKill(box->transform());
}

void QXNoviceTaskView::CloseView(bool isClickQuit) {
  if (isLockView) return;
  // Tweens on the box are ended before the page that owns it is destroyed.
  StopBoxTweens();
  Destroy();
  if (isClickQuit) ReportEvent_buttomClickCancel();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
