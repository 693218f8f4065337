/*
 * Builds the wheel's sectors from the model's awards and takes a play from tap to video to result
 * request. isLockView is held from an accepted tap and blocks further plays and closing; the
 * video's second callback, a failed request or the time-out releases it. request_ numbers the
 * requests so that one outcome alone is acted on. Callbacks hold a Ref to the view and test it, as
 * the page may be gone when they run.
 */
#include "reward_sdk/scenes/turntable/QXTurntableView.h"

#include "frame/input/EventTriggers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/scenes/QXBoxPayment.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/SceneVideo.h"
#include "reward_sdk/scenes/turntable/QXTurntableItem.h"

namespace Drelmo::Sorvik::QXSDK {

void QXTurntableView::Awake() {
  backBtn = TemplateRef<engine::Button>(*this, "backBtn");
  playBtn = TemplateRef<engine::Button>(*this, "playBtn");
  currentText = TemplateRef<engine::Text>(*this, "currentText");
  videoObj = TemplateObject(*this, "videoObj");
  itemParent = TemplateObject(*this, "itemParent");
  textParent = TemplateObject(*this, "textParent");
  light = TemplateObject(*this, "light");
  engine::Ref<QXTurntableView> self(this);
  if (auto* b = backBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->CloseView();
    });
  if (auto* b = playBtn.get()) {
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->PlayClick();
    });
    if (auto* custom = dynamic_cast<ButtonCustom*>(b)) custom->isOpenClickScale = true;
  }
  Layout();
}

void QXTurntableView::Layout() {
  TurntableModel& model = TurntableModel::Instance();
  engine::GameObject* parent = itemParent.get();
  if (!model.config || !parent) return;
  const auto& awards = model.config->awards;
  // Guards the division below; eight awards give sectors of 45 degrees.
  if (awards.empty()) return;
  float angle = 360.0f / static_cast<float>(awards.size());
  for (size_t i = 0; i < awards.size(); ++i) {
    engine::GameObject* made = engine::Template::Instantiate(itemOri, parent);
    if (!made) continue;
    made->SetActive(true);
    // Puts each new sector before the earlier ones, so the children stand in reverse award order.
    made->SetAsFirstSibling();
    auto* item = made->GetOrAddComponent<QXTurntableItem>();
    item->Layout(angle, static_cast<int>(i), awards[i]);
    // The label leaves the sector only after item->Layout, which finds it under containerTrans and
    // scales it there. The item's own Ref still reaches it afterwards.
    if (auto* text = item->awardText.get(); text && textParent)
      text->gameObject()->SetParent(textParent.get(), true);
    items.emplace_back(item);
  }
}

void QXTurntableView::PlayClick() {
  // Played before the checks, so a refused tap is still heard.
  if (AudioManager* audio = AudioManager::Instance.get()) audio->SoundPlay("GameEnsure", 1);
  if (isLockView) return;
  if (!QXBoxPayment::TapAllowed(TurntableModel::Instance())) return;
  // Locked before the video starts, so a second tap cannot start another one.
  isLockView = true;
  engine::Ref<QXTurntableView> self(this);
  SceneVideo::Play(
      "Turntable",
      [self] {
        if (auto* v = self.get()) v->GameStart();
      },
      [self] {
        if (auto* v = self.get()) v->isLockView = false;
      });
}

void QXTurntableView::GameStart() {
  // Success, failure and time-out each compare this number and then raise request_, so the first
  // to arrive shuts out the others. If request 1 times out, request_ becomes 2 and a late reply
  // for 1 is ignored.
  const int request = ++request_;
  engine::Ref<QXTurntableView> self(this);
  TurntableModel::Instance().ReqFinished(
      [self, request] {
        if (auto* v = self.get(); v && v->request_ == request) {
          ++v->request_;
          v->Play();
        }
      },
      [self, request] {
        if (auto* v = self.get(); v && v->request_ == request) {
          ++v->request_;
          v->isLockView = false;
        }
      });
  // If the model has already answered inside ReqFinished, request_ has moved on and no time-out is
  // needed.
  if (request_ == request) StartRoutine(ResultTimeout(request));
}

engine::Routine QXTurntableView::ResultTimeout(int request) {
  co_await engine::WaitSeconds(SDKTool::kPostTimeout);
  if (request_ != request) co_return;
  ++request_;
  isLockView = false;
}

engine::Routine QXTurntableView::GameEnd() {
  co_await engine::WaitSeconds(1);
  isLockView = false;
  TurntableModel::Instance().ShowSettlement();
  ++playTimes;
}

void QXTurntableView::CloseView() {
  // Leaving is refused while a video or request is under way.
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace Drelmo::Sorvik::QXSDK
