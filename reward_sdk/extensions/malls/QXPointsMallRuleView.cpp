/*
 * Runs the rule page: it reports the showing, then wires the close button, if the template has
 * one, to CloseView.
 */
#include "reward_sdk/extensions/malls/QXPointsMallRuleView.h"

#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXPointsMallRuleView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXPointsMallRuleView>("QXPointsMallRuleView");
}

void QXPointsMallRuleView::Awake() {
  QXExtendsView::Awake();
  SDKExtendsReport::Report("Points_Mall_rule_page_show");
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (auto* close = refs ? refs->Get<engine::Button>("close") : nullptr) {
    // The click holds a Ref, so a call that comes after the page is gone does nothing.
    engine::Ref<QXPointsMallRuleView> self(this);
    close->onClick.AddListener([self] {
      if (QXPointsMallRuleView* v = self.get()) v->CloseView();
    });
  }
}

// A locked page ignores the tap and stays open.
void QXPointsMallRuleView::CloseView() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
