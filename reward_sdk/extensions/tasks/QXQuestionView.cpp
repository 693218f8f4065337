/*
 * Routes the FAQ page's buttons: 0 to 4 show the answer page and fill it with that entry, while 5
 * goes to the mail quota of QXQuestionViewModel, with _showingEmail as the guard against a quick
 * second press.
 */
#include "reward_sdk/extensions/tasks/QXQuestionView.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/tasks/QXAnswerView.h"
#include "reward_sdk/extensions/tasks/QXAnswerViewModel.h"
#include "reward_sdk/extensions/tasks/QXQuestionViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXQuestionView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXQuestionView>("QXQuestionView");
}

void QXQuestionView::Awake() {
  QXExtendsView::Awake();
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  // The listeners hold a Ref instead of this, so a click that arrives after the page is gone does
  // nothing.
  engine::Ref<QXQuestionView> self(this);
  if (auto* close = refs->Get<engine::Button>("close"))
    close->onClick.AddListener([self] {
      if (QXQuestionView* v = self.get()) v->CloseView();
    });
  for (int i = 0; i <= 5; ++i)
    if (auto* q = refs->Get<engine::Button>("q" + std::to_string(i)))
      q->onClick.AddListener([self, i] {
        if (QXQuestionView* v = self.get()) v->OpenAnswer(i);
      });
}

void QXQuestionView::OpenAnswer(int index) {
  if (index == 5) return QXQuestionViewModel::SendSupportMail(*this, _showingEmail, QXQuestionViewModel::ContactAddress());
  QXAnswerViewModel::Instance().Show(nullptr);
  // Show has to run first, as it is what brings up the answer page. If no active page results,
  // Init is skipped.
  if (QXAnswerView* answer = QXAnswerView::Instance.get(); answer && answer->gameObject()->activeInHierarchy())
    answer->Init(index);
}

void QXQuestionView::CloseView() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
