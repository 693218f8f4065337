/*
 * Leads the player from an introduction page into the daily task. Awake wires the button to
 * OpenView, which asks this page to close and then shows the task page through DailyTaskModel. The
 * listener holds a Ref, so it does nothing once the view is gone.
 */
#include "reward_sdk/extensions/tasks/QXDailyTaskGuideView.h"

#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/DailyTaskModel.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXDailyTaskGuideView::Install() { RegisterViewComponent<QXDailyTaskGuideView>("QXDailyTaskGuideView"); }

void QXDailyTaskGuideView::Awake() {
  QXExtendsView::Awake();
  engine::Ref<QXDailyTaskGuideView> self(this);
  if (auto* btn = core::TemplateRef<engine::Button>(*this, "btn"))
    btn->onClick.AddListener([self] {
      if (QXDailyTaskGuideView* v = self.get()) v->OpenView();
    });
}

void QXDailyTaskGuideView::OpenView() {
  CloseView();
  DailyTaskModel::Instance().Show(nullptr);
}

void QXDailyTaskGuideView::CloseView() {
  // A locked page is neither destroyed nor reported as quit.
  if (isLockView) return;
  Destroy();
  SDKExtendsReport::Report("page_quit_click");
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
