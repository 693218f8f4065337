/*
 * Shows the newcomer intro page with the plan's starting amount. Start advances the guide stage,
 * hooks the button, fills the page through Init and then asks for a native ad under the page
 * object's name. CloseView hides that ad by the same name, so the two calls must keep using the
 * same one.
 */
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareView.h"

#include "frame/utils/StringUtils.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareEntrance.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareRules.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXNewcomerWelfareView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXNewcomerWelfareView>("QXNewcomerWelfareView");
}

void QXNewcomerWelfareView::Awake() {
  QXExtendsView::Awake();
  bg = core::TemplateObject(*this, "bg");
  hand = core::TemplateObject(*this, "hand");
  Root = core::TemplateObject(*this, "Root");
  moneyTxt = core::TemplateRef<engine::Text>(*this, "moneyTxt");
  _moneyTxt = core::TemplateRef<engine::Text>(*this, "_moneyTxt");
  mask = core::TemplateRef<engine::Image>(*this, "mask");
  withDrawBtn = core::TemplateRef<engine::Button>(*this, "withDrawBtn");
  icon = core::TemplateRef<engine::Button>(*this, "icon");
}

void QXNewcomerWelfareView::Start() {
  // Runs on opening, so the stage moves on even if the player never taps the button.
  QXNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
  engine::Ref<QXNewcomerWelfareView> self(this);
  if (auto* b = withDrawBtn.get())
    b->onClick.AddListener([self] {
      QXNewcomerWelfareView* v = self.get();
      if (!v) return;
      // The icon is re-evaluated before the page closes; without an entrance instance the tap only
      // closes the page.
      if (auto* e = QXNewcomerWelfareEntrance::instance()) e->FlushUI();
      v->CloseView();
    });
  Init();
  engine::Ref<engine::GameObject> root = Root;
  // The callback holds a reference to Root and checks it, since the answer may come after the page
  // is gone. Root's lower edge moves up to 350 only when the ad really shows.
  core::AdModel::ShowNative(gameObject()->name(), GetComponent<engine::GraphicRaycaster>(), [root](bool shows) {
    if (auto* r = root.get(); r && shows) r->transform().SetOffsetMin({0, kNativeLift});
  });
}

void QXNewcomerWelfareView::Init() {
  if (auto* o = bg.get()) o->SetActive(true);
  if (auto* b = icon.get()) b->gameObject()->SetActive(false);
  // With no task set received yet, the amount is shown as 0.
  const QXnewcomerTask* set = QXNewcomerWelfareTaskModel::Instance().TaskSet();
  if (auto* t = moneyTxt.get())
    t->SetText(StringUtils::Format(kMoneyStr, {QXNewcomerWelfareRules::Symbol(), set ? set->initAmount : 0.0}));
}

void QXNewcomerWelfareView::CloseView() {
  if (isLockView) return;
  // The name is copied before Destroy because HideNative needs it afterwards.
  const std::string name = gameObject()->name();
  Destroy();
  ReportEvent_buttomClickCancel();
  core::AdModel::HideNative(name);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
