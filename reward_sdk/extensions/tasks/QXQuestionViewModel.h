#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/text/Culture.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The FAQ page's model and keeper of the daily support e-mail quota (five a day, by local calendar date).
// The page opens behind the points-mall switch, at once.
class QXQuestionViewModel : public ViewModel<QXQuestionViewModel> {
 public:
  static constexpr int kMailsPerDay = 5;
  static constexpr double kGuardSeconds = 3;

  QXQuestionViewModel();
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;

  // Whether another support e-mail may go out today; a new day (or none stored) resets the count.
  static bool CanSendMall();
  static bool CanSendMall(const engine::DateTime& today);

  // The quota's stored entries.
  static int QuestionCount();
  static void QuestionCount(int value);
  static int QuestionYear();
  static void QuestionYear(int value);
  static int QuestionMonth();
  static void QuestionMonth(int value);
  static int QuestionDay();
  static void QuestionDay(int value);

  // The support addresses (settings): answers 0-3, answer 4, the contact button.
  static std::string SupportAddress();
  static std::string SupportAddressOfEntry4();
  static std::string ContactAddress();
  // The address an answer shows and mails.
  static std::string AnswerAddress(int questionIndex);

  // The answer of entry `index` (0-4): question, answer and address texts; absent texts are skipped.
  static void FillAnswer(int index, engine::Text* question, engine::Text* answer, engine::Text* mail);

  // One press of a support e-mail button on `page`: a refused quota toasts "QuestionToast"; a set guard does
  // nothing; otherwise the guard is set for 3 s of game time (on the clock, so switching the page's tab away
  // does not keep it set; dropped with the page), the count goes up and the composer opens with the address, an
  // empty title and "email_tips". `guard` is a member of `page`.
  static void SendSupportMail(engine::Component& page, bool& guard, const std::string& address);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
