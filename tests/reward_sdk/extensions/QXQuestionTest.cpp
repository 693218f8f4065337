/*
 * Tests the FAQ page, the answer page it opens and the daily limit of five mails they share. The
 * quota test works on the stored count and date alone and passes the date in. The fixture tests
 * tap buttons on real pages, where a mail must get past two checks: the button's own three-second
 * guard, which lives as long as its page, and the stored quota, which outlives the page. Both
 * pages need the ad_rebate switch, so the fixture turns it on after the base login.
 */
#include <gtest/gtest.h>

#include "frame/language/LanguagesTool.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Probes.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/tasks/QXAnswerView.h"
#include "reward_sdk/extensions/tasks/QXAnswerViewModel.h"
#include "reward_sdk/extensions/tasks/QXQuestionViewModel.h"
#include "tests/reward_sdk/core/DocsShot.h"
#include "tests/reward_sdk/extensions/OpsPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using Store = engine::KeyValueStore;

namespace {

struct Stored {
  int count, year, month, day;
};
// Writes the four values through the model's own setters, so the tests do not depend on the key
// names in the store.
void Put(const Stored& s) {
  QXQuestionViewModel::QuestionCount(s.count);
  QXQuestionViewModel::QuestionYear(s.year);
  QXQuestionViewModel::QuestionMonth(s.month);
  QXQuestionViewModel::QuestionDay(s.day);
}

// CanSendMall compares the stored year, month and day with the given date. When they differ it
// sets the count to 0 and stores the new date, then allows a mail while the count is below five.
// It does not count the mail itself: four today stays four after the call.
TEST(QXQuestionQuotaTest, FiveMailsPerLocalCalendarDate) {
  Store::OpenInMemory();
  const engine::DateTime today{2026, 12, 27};
  struct Case {
    const char* name;
    std::optional<Stored> stored;
    bool allowed;
    int countAfter;
  } cases[] = {
      {"nothing stored", std::nullopt, true, 0},
      {"four today", Stored{4, 2026, 12, 27}, true, 4},
      {"five today", Stored{5, 2026, 12, 27}, false, 5},
      {"five yesterday", Stored{5, 2026, 12, 26}, true, 0},
      {"same day number of the year, other month", Stored{5, 2026, 11, 27}, true, 0},
      {"same month and day a year before", Stored{5, 2025, 12, 27}, true, 0},
      {"day 0 means none stored", Stored{5, 2026, 12, 0}, true, 0},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty store, since CanSendMall writes the date and would pass it on
    // to the next case.
    Store::DeleteAll();
    if (c.stored) Put(*c.stored);
    EXPECT_EQ(QXQuestionViewModel::CanSendMall(today), c.allowed) << c.name;
    EXPECT_EQ(QXQuestionViewModel::QuestionCount(), c.countAfter) << c.name;
    // Packs the date into one number, 2026 * 10000 + 12 * 100 + 27 = 20261227, to show that
    // today's date is stored in each case, also when the mail is refused.
    EXPECT_EQ(QXQuestionViewModel::QuestionYear() * 10000 + QXQuestionViewModel::QuestionMonth() * 100 +
                  QXQuestionViewModel::QuestionDay(),
              20261227)
        << c.name;
  }
  Store::Close();
}

// The FAQ and answer pages, logged in with the points-mall switch on.
class QXQuestionTest : public OpsPageFixture {
 protected:
  void ResetModels() override {
    QXQuestionViewModel::ResetInstance();
    QXAnswerViewModel::ResetInstance();
  }
  void SetUp() override {
    // The base SetUp comes first because the next line changes the login info in place.
    OpsPageFixture::SetUp();
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.ad_rebate = 1;
  }
};

// With the switch off, Show opens no page and tells the listener of the failure. With it on, a
// null listener is accepted and the page reports its page_show event.
TEST_F(QXQuestionTest, OpensOnlyWhileThePointsMallSwitchIsOn) {
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.ad_rebate = 0;
  QXQuestionViewModel::Instance().Show(Listener("faq"));
  QXAnswerViewModel::Instance().Show(Listener("answer"));
  EXPECT_EQ(Page(ExtendsSceneType::Question), nullptr);
  EXPECT_EQ(Page(ExtendsSceneType::Answer), nullptr);
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"faq:fail()", "answer:fail()"}));

  sdk::FrameConst::loginInfo->configDto.gameScenesMap.ad_rebate = 1;
  journal.clear();
  QXQuestionViewModel::Instance().Show(nullptr);
  ASSERT_NE(Page(ExtendsSceneType::Question), nullptr);
  EXPECT_EQ(Outcomes().front(), "event:page_show page_name=Question");
}

TEST_F(QXQuestionTest, AnswersShowTheirEntryAndMailTheirAddress) {
  QXQuestionViewModel::Instance().Show(nullptr);
  engine::GameObject* faq = Page(ExtendsSceneType::Question);
  // Entry 4 is the one with the payment address, the others use the help address. The answer page
  // is closed after the first two entries and left open after the last, for the close check at the
  // end.
  for (int i : {0, 4, 2}) {
    Tap(faq, ("q" + std::to_string(i)).c_str());
    engine::GameObject* answer = Page(ExtendsSceneType::Answer);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Text(answer, "questionText"), LanguagesTool::Ins().GetTextByKey("Question" + std::to_string(i) + "Q"));
    EXPECT_EQ(Text(answer, "desText"), LanguagesTool::Ins().GetTextByKey("Answer" + std::to_string(i) + "A"));
    EXPECT_EQ(Text(answer, "mailText"), i == 4 ? "pay@example.test" : "help@example.test");
    if (i == 0) DocsShot(engine, "sdk-answer");
    // Three mails go out with no waiting between them, because each tap falls on a newly opened
    // answer page whose guard has not started.
    Tap(answer, "sendMall");
    if (i != 2) Tap(answer, "close");
  }
  // One page_show for the answer page although three questions were pressed while it was open or closed.
  EXPECT_EQ(Mails(), (std::vector<std::string>{"help@example.test", "pay@example.test", "help@example.test"}));
  // Mails sent from the answer page count towards the same stored quota as those from the FAQ
  // page.
  EXPECT_EQ(QXQuestionViewModel::QuestionCount(), 3);
  // The answer page closed, the FAQ stays.
  Tap(Page(ExtendsSceneType::Answer), "close");
  EXPECT_EQ(Page(ExtendsSceneType::Answer), nullptr);
  EXPECT_NE(Page(ExtendsSceneType::Question), nullptr);
}

// The count runs like this: q5 sends the first mail and its second tap is held back, sendMall
// sends the second and its repeat is held back. After 3.1 s sendMall sends the third and q5 the
// fourth, and after another wait q5 sends the fifth. The waits are just over 3 s so that the guard
// has ended and only the quota can refuse the sixth.
TEST_F(QXQuestionTest, EachButtonIsGuardedForThreeSecondsAndTheSixthMailIsRefused) {
  QXQuestionViewModel::Instance().Show(nullptr);
  engine::GameObject* faq = Page(ExtendsSceneType::Question);
  Tap(faq, "q5");
  Tap(faq, "q5");
  EXPECT_EQ(Mails(), (std::vector<std::string>{"hi@example.test"}));
  // Another button within the 3 s has its own guard.
  Tap(faq, "q1");
  Tap(Page(ExtendsSceneType::Answer), "sendMall");
  Tap(Page(ExtendsSceneType::Answer), "sendMall");
  EXPECT_EQ(Mails().size(), 2u);
  Wait(3.1);
  Tap(Page(ExtendsSceneType::Answer), "sendMall");
  Tap(Page(ExtendsSceneType::Answer), "close");
  Tap(faq, "q5");
  EXPECT_EQ(Mails().size(), 4u);
  Wait(3.1);
  Tap(faq, "q5");
  EXPECT_EQ(QXQuestionViewModel::QuestionCount(), 5);
  Wait(3.1);
  // The sixth of the day: the toast, no composer, the count stays.
  Tap(faq, "q5");
  EXPECT_EQ(Mails().size(), 5u);
  EXPECT_EQ(QXQuestionViewModel::QuestionCount(), 5);
  ASSERT_TRUE(sdk::QXToastView::Instance);
  EXPECT_EQ(ToastText(), LanguagesTool::Ins().GetTextByKey("QuestionToast"));
}

// Closing and reopening the page without any wait lets q5 send again, so the guard must not be
// kept in the model or the store. Only the quota limits mails across pages.
TEST_F(QXQuestionTest, TheGuardGoesWithItsPage) {
  QXQuestionViewModel::Instance().Show(nullptr);
  Tap(Page(ExtendsSceneType::Question), "q5");
  Tap(Page(ExtendsSceneType::Question), "close");
  EXPECT_EQ(Page(ExtendsSceneType::Question), nullptr);
  QXQuestionViewModel::Instance().Show(nullptr);
  Tap(Page(ExtendsSceneType::Question), "q5");
  EXPECT_EQ(Mails().size(), 2u);
}

}  // namespace
