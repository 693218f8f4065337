/*
 * Checks the mall's rules on plain values, with no page, fixture or server. Small helpers build
 * tasks, items and pages, and each test hands them to QXMallRules and reads back the result.
 * Several of the rules write into what they are given: the page's balance, an item's claims and
 * task progress, and a video counter that is passed by reference from one item to the next. A
 * claim is checked first and applied afterwards, because applying needs the index of the video
 * task that the check found.
 */
#include <gtest/gtest.h>

#include "reward_sdk/extensions/malls/QXMallRules.h"
#include "reward_sdk/extensions/tasks/QXNewUserAmount.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using R = ClaimCheck::Result;

namespace {

// Takes progress first and the target second, the reverse of the order in the struct: Task("sign",
// 3, 5) is 3 of 5 done.
Tasks Task(const std::string& code, int current, int levels) { return Tasks{0, code, code, levels, current, 0}; }

// times is the number of claims already made and max the limit, so Item(5, 1, 1) is used up. An
// unCheck of 1 lets the item through whatever the balance.
WithdrawItems Item(double amount, int times, int max, std::vector<Tasks> tasks = {}, int unCheck = 0) {
  WithdrawItems item;
  item.id = 7;
  item.amount = amount;
  item.withdrawTimes = times;
  item.maxWithdrawTimes = max;
  item.tasks = std::move(tasks);
  item.unCheck = unCheck;
  item.type = 1;
  return item;
}

// The default rate means 10000 coins to one unit of amount. The two balances are set independently
// here, so a test that looks at both has to pass a matching pair.
QXWithdrawPage Page(double amount, double coin = 0, int rate = 10000) {
  QXWithdrawPage page;
  page.amount = amount;
  page.coin = coin;
  page.rate = rate;
  return page;
}

}  // namespace

// A band runs from its first number, inclusive, to its second, exclusive, with -1 for no upper
// end; a 0 in third place hides the envelope. In the overlapping set 0.35 falls in both bands, and
// the second hides it even though the first lets it through. An ecpm of 0 or less hides nothing,
// not even in a band that starts at 0.
TEST(EcpmBands, TheFirstZeroBandContainingTheEcpmHidesTheEnvelope) {
  using B = QXNewUserEcpmItem;
  const std::vector<B> overlapping = {B{0, 0.5, 1, 1}, B{0.3, -1, 0, 2}};
  const std::vector<B> belowTwo = {B{0, 2, 0, 1}};
  struct Case {
    std::vector<B> bands;
    float ecpm;
    bool hidden;
  } cases[] = {
      {overlapping, 0.35f, true},   // the later band also contains it
      {overlapping, 0.2f, false},   // only the band that lets it through
      {overlapping, 1000.f, true},  // no upper bound
      {belowTwo, 2.f, false},       // the upper bound is exclusive
      {belowTwo, 0.f, false},       // no ad yet
      {belowTwo, -1.f, false},
      {{}, 3.f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(B::HidesEnvelope(c.bands, c.ecpm), c.hidden) << c.ecpm;
}

// The check stops at the first failure, so each case holds two possible failures or changes one
// input. Tasks are taken in list order: swapping sign and video changes the result from TaskUnmet
// to VideosShort. videosLeft is filled only for VideosShort, as 10 - 4 = 6. A level task ignores
// its stored progress, so 99 of 10 still fails at game level 3.
TEST(MallClaimChecks, RunInOrderBalanceTimesThenEachTask) {
  struct Case {
    const char* name;
    QXWithdrawPage page;
    WithdrawItems item;
    int gameLevel;
    R result;
    int videosLeft;
  } cases[] = {
      {"unCheck at zero balance", Page(0), Item(5, 0, 1, {}, 1), 0, R::Ok, 0},
      {"used up and short: balance first", Page(0.1), Item(5, 1, 1), 0, R::BalanceShort, 0},
      {"used up", Page(9), Item(5, 2, 1), 0, R::UsedUp, 0},
      {"sign before video", Page(9), Item(5, 0, 1, {Task("sign", 3, 5), Task("adNumDaily", 0, 10)}), 0, R::TaskUnmet, 0},
      {"video before sign", Page(9), Item(5, 0, 1, {Task("adNumDaily", 4, 10), Task("sign", 0, 5)}), 0, R::VideosShort, 6},
      {"level reads the game level", Page(9), Item(5, 0, 1, {Task("level", 99, 10)}), 3, R::TaskUnmet, 0},
      {"level met by the game level", Page(9), Item(5, 0, 1, {Task("level", 0, 10)}), 10, R::Ok, 0},
      {"plain and invite tasks", Page(9), Item(5, 0, 1, {Task("invite", 1, 1), Task("other", 0, 1)}), 0, R::TaskUnmet, 0},
  };
  for (const Case& c : cases) {
    ClaimCheck check = QXMallRules::CheckClaim(c.page, c.item, c.gameLevel);
    EXPECT_EQ(check.result, c.result) << c.name;
    EXPECT_EQ(check.videosLeft, c.videosLeft) << c.name;
  }
  // The key depends on the result alone, so a bare ClaimCheck is enough.
  EXPECT_EQ((ClaimCheck{R::BalanceShort}.ToastKey()), "WithdrawToast2");
  EXPECT_EQ((ClaimCheck{R::UsedUp}.ToastKey()), "WithdrawToast1");
  EXPECT_EQ((ClaimCheck{R::VideosShort}.ToastKey()), "Watch_Ad_Withdraw");
  EXPECT_EQ((ClaimCheck{R::TaskUnmet}.ToastKey()), "WithdrawToast");
}

TEST(MallClaimBookkeeping, ConsumesVideosCountsTheClaimAndNeverLeavesANegativeBalance) {
  QXWithdrawPage page = Page(1.5, 15000);
  page.withdrawItems = {Item(1, 0, 2, {Task("sign", 5, 5), Task("adNumDaily", 12, 10)})};
  // A reference into the page's own list, so ApplyClaim changes the page and the item together.
  // The list must not grow while it is held.
  WithdrawItems& item = page.withdrawItems[0];
  ClaimCheck check = QXMallRules::CheckClaim(page, item, 0);
  ASSERT_EQ(check.result, R::Ok);
  // The index of the video task within the item, handed on to ApplyClaim so that it knows whose
  // videos to use up.
  ASSERT_EQ(check.adTask, 1);
  int counter = 12;
  // Uses up the 10 videos required of the 12 watched, leaving 2 in both the task and the counter.
  // The price of 1 comes off as 1.5 - 1 = 0.5 in cash and, at 10000 to one, as 15000 - 10000 =
  // 5000 in coins.
  QXMallRules::ApplyClaim(page, item, check.adTask, counter);
  EXPECT_EQ(item.tasks[1].currentLevel, 2);
  EXPECT_EQ(counter, 2) << "the next item's video task starts from what is left";
  EXPECT_EQ(item.withdrawTimes, 1);
  EXPECT_DOUBLE_EQ(page.amount, 0.5);
  EXPECT_DOUBLE_EQ(page.coin, 5000);

  // An unCheck item may cost more than the balance: the head reads 0, not a negative figure.
  QXWithdrawPage poor = Page(0.2, 2000);
  WithdrawItems free = Item(1, 0, 1, {}, 1);
  int none = -1;
  // An index of -1 means that the item has no video task, and the counter then stays as it was.
  // The balance would come to 0.2 - 1 = -0.8 and is held at 0.
  QXMallRules::ApplyClaim(poor, free, -1, none);
  EXPECT_EQ(poor.amount, 0);
  EXPECT_EQ(poor.coin, 0);
  EXPECT_EQ(none, -1);
}

TEST(MallTaskRows, ShowDoneTasksUpToTheFirstUnmetAndShareTheVideoCounter) {
  QXWithdrawPage page = Page(9);
  WithdrawItems first = Item(1, 0, 1, {Task("sign", 5, 5), Task("adNumDaily", 12, 10), Task("level", 0, 3),
                                         Task("other", 0, 1), Task("invite", 0, 1)});
  WithdrawItems second = Item(1, 0, 1, {Task("adNumDaily", 0, 15), Task("level", 0, 3)});
  // -1 stands for a counter not set yet. The first video row fills it, and later calls must be
  // given the same variable.
  int counter = -1;
  // Sign (5 of 5), videos (12 of 10) and level (4 of 3) are done and "other" is the first unmet
  // one, so four rows show and the invite row stays out.
  EXPECT_EQ(QXMallRules::PrepareTaskRows(page, first, 4, counter), 4) << "up to and including the first unmet task";
  EXPECT_EQ(counter, 12) << "the first video row sets the counter";
  EXPECT_EQ(first.tasks[2].currentLevel, 4) << "level progress is written from the game level";
  // The shared count of 12 replaces the item's own 0 but falls short of 15, so the list ends at
  // its first row.
  EXPECT_EQ(QXMallRules::PrepareTaskRows(page, second, 4, counter), 1);
  EXPECT_EQ(second.tasks[0].currentLevel, 12) << "later video rows read the counter";
  // While the balance is short only the first task shows.
  QXWithdrawPage poor = Page(0);
  // The same item showed four rows with enough balance; only the page differs, at 0 against a
  // price of 1.
  EXPECT_EQ(QXMallRules::PrepareTaskRows(poor, first, 4, counter), 1);
}

TEST(MallSignIn, WritesTheDaysIntoEverySignTaskAndMarksOnlyACountedSignIn) {
  QXWithdrawPage page = Page(0);
  page.withdrawItems = {Item(1, 0, 1, {Task("sign", 1, 5)}), Item(1, 0, 1, {Task("adNumDaily", 1, 5), Task("sign", 0, 3)})};
  // The day count is written even when the sign-in itself did not count; only the page's sign mark
  // waits for the true flag.
  QXMallRules::ApplySign(page, RebateSign{3, false});
  EXPECT_EQ(page.withdrawItems[0].tasks[0].currentLevel, 3);
  EXPECT_EQ(page.withdrawItems[1].tasks[1].currentLevel, 3);
  // The video task next to the sign task has to keep its own progress.
  EXPECT_EQ(page.withdrawItems[1].tasks[0].currentLevel, 1);
  EXPECT_FALSE(page.sign);
  QXMallRules::ApplySign(page, RebateSign{4, true});
  EXPECT_TRUE(page.sign);
}

TEST(MallTiles, SkipUsedUpItemsAndMoveTheSelectionOffAnItemThatIsUsedUp) {
  std::vector<WithdrawItems> items = {Item(1, 1, 1), Item(1, 0, 1), Item(1, 0, 2), Item(1, 0, 1)};
  // The values are indexes into the full item list, not positions on screen, so they can be used
  // directly as a selection.
  EXPECT_EQ(QXMallRules::PlaceTiles(items), (std::vector<int>{1, 2, 3})) << "B, C, D fill one row";
  EXPECT_EQ(QXMallRules::NextSelection(items, 2), 2) << "an item with claims left keeps the selection";
  items[1].withdrawTimes = 1;
  // Item 1 has just been used up and item 0 already was, so the selection goes to 2, the first
  // item with claims left.
  EXPECT_EQ(QXMallRules::NextSelection(items, 1), 2);
  for (auto& i : items) i.withdrawTimes = i.maxWithdrawTimes;
  // The selection can thus point at a used-up item once nothing is left, at the same time as the
  // tile list is empty.
  EXPECT_EQ(QXMallRules::NextSelection(items, 3), 3) << "nothing left: unchanged";
  EXPECT_TRUE(QXMallRules::PlaceTiles(items).empty());
}

TEST(MallNovice, BlockStatesAndItems) {
  using N = QXMallRules::Novice;
  // The flag wins over the status: the same 0 without it gives Pending, as the loop below shows.
  EXPECT_EQ(QXMallRules::NoviceState(true, 0), N::Offered);
  EXPECT_EQ(QXMallRules::NoviceState(false, std::nullopt), N::Hidden);
  for (int s : {0, 1, 5, 7}) EXPECT_EQ(QXMallRules::NoviceState(false, s), N::Pending) << s;
  for (int s : {2, 3, 4}) EXPECT_EQ(QXMallRules::NoviceState(false, s), N::Hidden) << s;
  EXPECT_EQ(QXMallRules::NoviceStatusKey(0), "under review");
  EXPECT_EQ(QXMallRules::NoviceStatusKey(1), "sending");
  EXPECT_EQ(QXMallRules::NoviceStatusKey(5), "sending");
  // A status with no text of its own falls back to "under review".
  EXPECT_EQ(QXMallRules::NoviceStatusKey(9), "under review");

  QXWithdrawPage page;
  // Only the middle item qualifies: the first lacks resetType 3, and the third has it but has used
  // its single claim.
  page.withdrawItems = {Item(1, 0, 1), Item(2, 0, 1), Item(3, 1, 1)};
  page.withdrawItems[1].resetType = 3;
  page.withdrawItems[2].resetType = 3;
  auto novice = QXMallRules::NoviceItems(page);
  ASSERT_EQ(novice.size(), 1u);
  EXPECT_EQ(novice[0].amount, 2);
  EXPECT_EQ(QXMallRules::CashOfCoins(5000, 10000), 0.5);
  // With a rate of 0 the coin figure comes back as it went in.
  EXPECT_EQ(QXMallRules::CashOfCoins(5000, 0), 5000) << "no rate: no division";
}

// The same status reads differently by kind: 1 is "sending" for a gift card, "Shipped" for goods
// and "under review" for Paypal. A status without a match gives an empty text in white, not an
// error.
TEST(MallRecords, StateByKindAndTransferStatus) {
  using S = QXMallRules::RecordState;
  struct Case {
    const char* type;
    int status;
    S state;
  } cases[] = {
      {"giftcard", 0, {"under review", "#ff8720"}}, {"giftcard", 1, {"sending", "#ff8720"}},
      {"giftcard", 5, {"sending", "#ff8720"}},      {"giftcard", 2, {"Already sent", "#01d80d"}},
      {"giftcard", 3, {"failed", "#fd3505"}},       {"goods", 1, {"Shipped", "#ff8720"}},
      {"goods", 2, {"arrived", "#01d80d"}},         {"goods", 4, {"failed", "#fd3505"}},
      {"Paypal", 1, {"under review", "#ff8720"}},   {"Paypal", 2, {"Success", "#01d80d"}},
      {"", 7, {"", "#FFFFFF"}},                     {"goods", -1, {"", "#FFFFFF"}},
  };
  for (const Case& c : cases) EXPECT_EQ(QXMallRules::RecordStateOf(c.type, c.status), c.state) << c.type << c.status;
  EXPECT_EQ(QXMallRules::RecordTypeKey("giftcard"), "Gift card");
  EXPECT_EQ(QXMallRules::RecordTypeKey("goods"), "Goods");
  // Any kind tested here other than a gift card or goods counts as money, so a payment channel's
  // name needs no entry of its own.
  EXPECT_EQ(QXMallRules::RecordTypeKey("Dana"), "Money");
}
