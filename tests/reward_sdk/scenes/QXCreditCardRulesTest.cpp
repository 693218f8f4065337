/*
 * Checks the rules that the credit card page exposes as static functions, so no page, engine frame
 * or login is needed. A small builder makes bill records, and the tests pass them or plain strings
 * through the expiry text, the record request and filter, the amount text and the status sprite
 * choice. The only shared state is the current culture, which the expiry test changes and then
 * puts back.
 */
#include <gtest/gtest.h>

#include "platform/text/Culture.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"

namespace {

using namespace Drelmo::Sorvik::QXSDK;
using Bill = QXCreditCardView::Bill;

Bill MakeBill(const std::string& ctime, const std::string& channel, int status = 0, const std::string& amount = "1.00") {
  Bill b;
  b.ctime = ctime, b.withdrawType = channel, b.transferStatus = status, b.amount = amount;
  return b;
}

// The result is month/two-digit year, so "2031-01-05" reads 01/31: January 2031, not the 31st. A
// time part is ignored. Text that is empty, unreadable or names a day the calendar lacks, such as
// month 13 or 30 February, falls back to 01/01.
TEST(CreditCardRules, ExpiryReadsTheServersDateFormsWithASlashInAnyCulture) {
  struct Case {
    const char* expiry;
    const char* shown;
  } cases[] = {
      {"2028-09-30", "09/28"},          {"2028-09-30 23:59:59", "09/28"}, {"2031-01-05T08:00:00", "01/31"},
      {"2031-01-05T08:00:00.250Z", "01/31"}, {"2029/12/01", "12/29"},   {"11/30/2030", "11/30"},
      {"garbage", "01/01"},             {"", "01/01"},                    {"2028-13-01", "01/01"},
      {"2028-02-30", "01/01"},
  };
  for (const char* culture : {"en-US", "de-DE"}) {  // de-DE writes dates with "."
    engine::Culture::SetCurrent(culture);
    for (const Case& c : cases) EXPECT_EQ(QXCreditCardView::ExpiryText(c.expiry), c.shown) << c.expiry << " " << culture;
  }
  engine::Culture::SetCurrent("en-US");
}

TEST(CreditCardRules, BillsAreTheCardRecordsOfTheTenCodesNewestFirst) {
  EXPECT_EQ(QXWithdrawUtils::RecordsBody(QXCreditCardView::BillCodes()),
            R"({"data":{"sysCode":"invitation,daily_task,new_user_envelope,ad_rebate,bonus_pool,newcomer_task,)"
            R"(daily_bonus,old_invited,new_lucky_wheel,custom_withdraw"}})");
  QXInvitationAdWithdrawRecord records;
  records.beanList = std::vector<Bill>{MakeBill("2026-12-01 10:00:00", "CreditCard"), MakeBill("2026-12-03 09:00:00", "Paypal"),
                                       MakeBill("2026-12-02 08:00:00", "CreditCard"), MakeBill("2026-12-04 07:00:00", "creditcard"),
                                       MakeBill("2026-12-05 06:00:00", "DANA")};
  // Five records go in and two stay. The channel is matched with its exact case, so "creditcard"
  // is dropped although it is newer than both kept bills.
  QXWithdrawUtils::SortNewestFirst(*records.beanList);  // what the record service does for several codes
  std::vector<std::string> times;
  for (const Bill& b : QXCreditCardView::CardBills(records)) times.push_back(b.ctime);
  EXPECT_EQ(times, (std::vector<std::string>{"2026-12-02 08:00:00", "2026-12-01 10:00:00"}));
  records.beanList.reset();  // a null list: no bills
  EXPECT_TRUE(QXCreditCardView::CardBills(records).empty());
}

TEST(CreditCardRules, RowTextAndStatusSprites) {
  EXPECT_EQ(QXCreditCardView::BillAmountText(MakeBill("t", "CreditCard", 0, "0.50"), "$", "USD"), "+$ 0.50 USD");
  // Index is the status: 2 is success, 3 and 4 fail. Values outside that range, 5 and -1 here,
  // show as under review.
  const char* sprites[] = {"underReview", "underReview", "success", "fail", "fail", "underReview"};
  for (int status = 0; status <= 5; ++status) EXPECT_STREQ(QXCreditCardView::StatusSpriteKey(status), sprites[status]) << status;
  EXPECT_STREQ(QXCreditCardView::StatusSpriteKey(-1), "underReview");
}

}  // namespace
