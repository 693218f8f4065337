/*
 * Opens the FAQ page and keeps the quota behind its support mails. A press runs through
 * SendSupportMail: CanSendMall starts a new count when the date has changed, the page's guard
 * swallows a quick second press, and then the count goes up and the composer opens. The count and
 * its date are four separate store entries that belong together, so a change to one of them has to
 * respect the others.
 */
#include "reward_sdk/extensions/tasks/QXQuestionViewModel.h"

#include "frame/language/LanguagesTool.h"
#include "platform/scene/Scheduler.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/time/SdkDateTime.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/tasks/QXQuestionView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using Store = engine::KeyValueStore;

QXQuestionViewModel::QXQuestionViewModel() { QXQuestionView::Install(); }

void QXQuestionViewModel::Show(ViewListener newListener) {
  ShowWith({}, ExtendsSceneType::PointsMall, ExtendsSceneType::Question, std::move(newListener));
}

// Neither callback is run, as the page opens without requesting data.
void QXQuestionViewModel::ReqStar(Action, Action) {}

// Each getter reads the store and the overload with an argument writes it; no copy is held in the
// model.
int QXQuestionViewModel::QuestionCount() { return Store::GetInt("QuestionCount"); }
void QXQuestionViewModel::QuestionCount(int value) { Store::SetInt("QuestionCount", value); }
int QXQuestionViewModel::QuestionYear() { return Store::GetInt("QuestionYear"); }
void QXQuestionViewModel::QuestionYear(int value) { Store::SetInt("QuestionYear", value); }
int QXQuestionViewModel::QuestionMonth() { return Store::GetInt("QuestionMonth"); }
void QXQuestionViewModel::QuestionMonth(int value) { Store::SetInt("QuestionMonth", value); }
int QXQuestionViewModel::QuestionDay() { return Store::GetInt("QuestionDay"); }
void QXQuestionViewModel::QuestionDay(int value) { Store::SetInt("QuestionDay", value); }

bool QXQuestionViewModel::CanSendMall() { return CanSendMall(core::SdkDateTime::LocalNow().Calendar()); }

bool QXQuestionViewModel::CanSendMall(const engine::DateTime& today) {
  // No calendar day is 0, so a stored 0 means there is no date yet and leads to the reset. On the
  // stored date a count of 4 still allows a mail and 5 refuses it.
  if (QuestionDay() != 0 && QuestionYear() == today.year && QuestionMonth() == today.month &&
      QuestionDay() == today.day)
    return QuestionCount() < kMailsPerDay;
  // Asking is not free of effects: on any date other than the stored one it writes a zero count
  // and the new date.
  QuestionCount(0);
  QuestionYear(today.year);
  QuestionMonth(today.month);
  QuestionDay(today.day);
  return true;
}

std::string QXQuestionViewModel::SupportAddress() { return engine::Settings::GetString("support.email"); }
std::string QXQuestionViewModel::SupportAddressOfEntry4() { return engine::Settings::GetString("support.entry4Email"); }
std::string QXQuestionViewModel::ContactAddress() { return engine::Settings::GetString("support.contactEmail"); }
std::string QXQuestionViewModel::AnswerAddress(int questionIndex) {
  return questionIndex == 4 ? SupportAddressOfEntry4() : SupportAddress();
}

void QXQuestionViewModel::FillAnswer(int index, engine::Text* question, engine::Text* answer, engine::Text* mail) {
  const std::string i = std::to_string(index);
  // Index 2 reads the texts "Question2Q" and "Answer2A".
  if (question) question->SetText(LanguagesTool::Ins().GetTextByKey("Question" + i + "Q"));
  if (answer) answer->SetText(LanguagesTool::Ins().GetTextByKey("Answer" + i + "A"));
  if (mail) mail->SetText(AnswerAddress(index));
}

void QXQuestionViewModel::SendSupportMail(engine::Component& page, bool& guard, const std::string& address) {
  // The quota comes before the guard, so a press right after the fifth mail shows the toast even
  // while the guard is set. It also brings the stored date up to today before the count is raised
  // below.
  if (!CanSendMall()) {
    core::QXToastView::Show(LanguagesTool::Ins().GetTextByKey("QuestionToast"), false, 2);
    return;
  }
  if (guard) return;
  guard = true;
  // On the clock, not a routine of the page: a tab switched away within the 3 s would stop a routine and
  // leave the guard set. The guard is a member of the page, so the release is dropped with the page.
  bool* held = &guard;
  engine::Scheduler::Current().After(kGuardSeconds, [held] { *held = false; }, true, &page);
  // The mail is counted when the composer is about to open; whether the player then sends it is
  // not checked.
  QuestionCount(QuestionCount() + 1);
  core::PlatformUtil::GetInstance().SendEmail(address, "", LanguagesTool::Ins().GetTextByKey("email_tips"));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
