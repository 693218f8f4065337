#pragma once
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The answer page: one question, its answer, the support address and a button that mails it.
// Template references: close, sendMall (buttons), desText, questionText, mailText (texts).
class QXAnswerView : public QXExtendsView {
 public:
  // The answer page last created.
  static engine::Ref<QXAnswerView> Instance;

  engine::Ref<engine::Text> desText, questionText, mailText;
  int questionIndex = 0;
  bool showingEmail = false;

  // Fills the page with entry `index` (0-4).
  void Init(int index);
  void SendMall();
  // Unless locked, the page goes; the FAQ page beneath stays.
  void CloseView();
  static void Install();

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
