#pragma once
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The FAQ page: five questions that open the answer page and a contact button that mails support.
// Template references: close, q0 to q5 (buttons).
class QXQuestionView : public QXExtendsView {
 public:
  bool _showingEmail = false;

  // 0-4: the answer page of that entry; 5: the contact e-mail.
  void OpenAnswer(int index);
  // Unless locked, the page goes (no quit event).
  void CloseView();
  static void Install();

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
