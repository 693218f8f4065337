/*
 * Shows one question with its answer and support address, and mails that address on request. Awake
 * binds the texts and buttons; Init then picks the entry and must follow it, because it writes
 * through those text references. The texts and addresses come from QXQuestionViewModel, so this
 * page keeps only the index.
 */
#include "reward_sdk/extensions/tasks/QXAnswerView.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/tasks/QXQuestionViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

engine::Ref<QXAnswerView> QXAnswerView::Instance;

void QXAnswerView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXAnswerView>("QXAnswerView");
}

void QXAnswerView::Awake() {
  QXExtendsView::Awake();
  // Set before the references are looked up, so Instance points to the newest page even if its
  // template has none.
  Instance = engine::Ref<QXAnswerView>(this);
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  desText = refs->Get<engine::Text>("desText");
  questionText = refs->Get<engine::Text>("questionText");
  mailText = refs->Get<engine::Text>("mailText");
  engine::Ref<QXAnswerView> self(this);
  if (auto* close = refs->Get<engine::Button>("close"))
    close->onClick.AddListener([self] {
      if (QXAnswerView* v = self.get()) v->CloseView();
    });
  if (auto* send = refs->Get<engine::Button>("sendMall"))
    send->onClick.AddListener([self] {
      if (QXAnswerView* v = self.get()) v->SendMall();
    });
}

void QXAnswerView::Init(int index) {
  // Kept for SendMall, so that the mail goes to the address of the question on display.
  questionIndex = index;
  QXQuestionViewModel::FillAnswer(index, questionText.get(), desText.get(), mailText.get());
}

void QXAnswerView::SendMall() {
  QXQuestionViewModel::SendSupportMail(*this, showingEmail, QXQuestionViewModel::AnswerAddress(questionIndex));
}

void QXAnswerView::CloseView() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
