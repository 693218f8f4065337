/*
 * Tests the rules behind the task lists, the rebate countdown and the task rows, with no screen or
 * server. The paging test drives a QXPagedList through PagedSim, which plays the server and keeps
 * tickets back so that replies can be repeated, failed or delivered late. The countdown test
 * passes in elapsed seconds by hand and reads a true answer from Advance as the moment to reload.
 * The TaskProgress tests are tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "reward_sdk/extensions/tasks/QXPagedList.h"
#include "reward_sdk/extensions/tasks/QXRebateCountdown.h"
#include "reward_sdk/extensions/tasks/TaskProgress.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

// A list over a server of `total` rows: asks pages, holds their replies and delivers them in any order.
struct PagedSim {
  QXPagedList list;
  int total;
  std::vector<int> shown;
  std::deque<QXPagedList::Ticket> held;

  PagedSim(int pageSize, bool endsOnShortPage, int rows) : list(pageSize, endsOnShortPage), total(rows) { Restart(); }
  // Pages count from 1 and the end is cut at total: 23 rows at 10 a page give rows 20 to 22 on
  // page 3 and none on page 4.
  std::vector<int> PageRows(int page) const {
    std::vector<int> out;
    for (int r = (page - 1) * list.pageSize(); r < std::min(total, page * list.pageSize()); ++r) out.push_back(r);
    return out;
  }
  // Leaves held alone, so a ticket from before the restart can still be delivered afterwards.
  void Restart() {
    shown = PageRows(1);
    list.Restart(static_cast<int>(shown.size()));
  }
  bool Ask() {
    auto t = list.Next();
    if (t) held.push_back(*t);
    return t.has_value();
  }
  // Rows are added only when Apply accepts the ticket, so a reply wrongly accepted twice or too
  // late shows up as repeated rows.
  void Reply(const QXPagedList::Ticket& t) {
    std::vector<int> rows = PageRows(t.page);
    if (list.Apply(t, static_cast<int>(rows.size()))) shown.insert(shown.end(), rows.begin(), rows.end());
  }
  void ReplyOldest() {
    Reply(held.front());
    held.pop_front();
  }
  // Asks and answers in order until paging ends or a page brings nothing (the leaderboard keeps asking).
  void Drain() {
    while (Ask()) {
      const size_t before = shown.size();
      ReplyOldest();
      // A list with endsOnShortPage false still hands out tickets after an empty page, so the loop
      // would not end without this.
      if (shown.size() == before) break;
    }
  }
  std::vector<int> All() const {
    std::vector<int> out;
    for (int r = 0; r < total; ++r) out.push_back(r);
    return out;
  }
};

struct ListKind {
  const char* name;
  int pageSize;
  bool endsOnShortPage;
};
const ListKind kLists[] = {{"friends", 10, true}, {"records", 20, true}, {"invite grid", 10, true},
                           {"leaderboard", 20, false}};

TEST(QXPagedList, EveryOrderOfRepliesShowsEachRowOnce) {
  for (const ListKind& k : kLists) {
    SCOPED_TRACE(k.name);
    const int size = k.pageSize;
    {  // in order, to the end
      PagedSim s(size, k.endsOnShortPage, 2 * size + 3);
      s.Drain();
      EXPECT_EQ(s.shown, s.All());
      EXPECT_EQ(s.list.hasNext(), !k.endsOnShortPage);
    }
    {  // a second ask while one is in flight sends nothing; the same reply twice appends once
      PagedSim s(size, k.endsOnShortPage, 3 * size);
      ASSERT_TRUE(s.Ask());
      EXPECT_FALSE(s.Ask());
      QXPagedList::Ticket t = s.held.front();
      s.Reply(t);
      s.Reply(t);
      EXPECT_EQ(s.shown.size(), static_cast<size_t>(2 * size));
      EXPECT_EQ(s.list.nextPage(), 3);
    }
    {  // failed, then the same page asked again
      PagedSim s(size, k.endsOnShortPage, 2 * size);
      ASSERT_TRUE(s.Ask());
      // Fail must free the list for a new request without moving on, or the next Ask would be
      // refused or skip page 2.
      s.list.Fail(s.held.front());
      s.held.clear();
      ASSERT_TRUE(s.Ask());
      EXPECT_EQ(s.held.front().page, 2);
      s.ReplyOldest();
      EXPECT_EQ(s.shown, s.All());
    }
    {  // a late reply of the list before a restart (the countdown reload) is dropped
      PagedSim s(size, k.endsOnShortPage, 3 * size);
      ASSERT_TRUE(s.Ask());
      QXPagedList::Ticket old = s.held.front();
      s.held.clear();
      s.Restart();
      ASSERT_TRUE(s.Ask());
      // Both tickets are for page 2, so the page number can't tell them apart. Refusing the old
      // one must also leave the new request open, as its reply is still to come.
      s.Reply(old);
      EXPECT_EQ(s.shown.size(), static_cast<size_t>(size));
      s.ReplyOldest();
      s.Drain();
      EXPECT_EQ(s.shown, s.All());
    }
    {  // a first page of pageSize - 1 rows ends the paging; exactly pageSize asks for page 2
      // A short first page given to Restart ends the paging for the leaderboard too, whatever
      // endsOnShortPage says.
      PagedSim shortList(size, k.endsOnShortPage, size - 1);
      EXPECT_FALSE(shortList.Ask());
      PagedSim full(size, k.endsOnShortPage, size);
      ASSERT_TRUE(full.Ask());
      EXPECT_EQ(full.held.front().page, 2);
      full.ReplyOldest();  // empty
      EXPECT_EQ(full.shown, full.All());
      // The leaderboard asks the same page again later; the other lists stop.
      EXPECT_EQ(full.list.hasNext(), !k.endsOnShortPage);
      if (!k.endsOnShortPage) {
        ASSERT_TRUE(full.Ask());
        EXPECT_EQ(full.held.front().page, 2);
      }
    }
  }
}

TEST(QXRebateCountdown, CountsDownReloadsAtZeroAndRetriesAFailedReload) {
  QXRebateCountdown c;
  // Start adds a second to its argument, so two half seconds bring 1 down to 0. Advance then
  // answers true once, and the caller has to send the reload.
  c.Start(0);  // shows 1, then 0 and reloads
  EXPECT_EQ(c.timeLeft(), 1);
  EXPECT_FALSE(c.Advance(0.5));
  EXPECT_TRUE(c.Advance(0.5));
  EXPECT_EQ(c.timeLeft(), 0);
  EXPECT_TRUE(c.reloading());
  EXPECT_FALSE(c.Advance(10));  // no second request while one is in flight
  c.ReloadFailed();
  // The wait counts from the failure: 4.9 s is too early, 4.9 + 0.2 = 5.1 s is enough.
  EXPECT_FALSE(c.Advance(4.9));
  EXPECT_TRUE(c.Advance(0.2));  // asked again 5 s later
  EXPECT_EQ(c.Text(), "00:00:00");
  c.Start(2);  // a good reload starts the next period
  EXPECT_FALSE(c.reloading());
  EXPECT_EQ(c.timeLeft(), 3);

  QXRebateCountdown negative;
  negative.Start(-1);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(negative.Advance(1));
  EXPECT_EQ(negative.Text(), "00:00:00");

  QXRebateCountdown hours;
  // The added second makes this 61:00:01. Hours run past 24 without becoming days, and taking 3661
  // s (1:01:01) from 61:00:00 leaves 59:58:59.
  hours.Start(61 * 3600);
  EXPECT_FALSE(hours.Advance(1));
  EXPECT_EQ(hours.Text(), "61:00:00");
  EXPECT_FALSE(hours.Advance(3661));
  EXPECT_EQ(hours.Text(), "59:58:59");
}

TEST(TaskProgress, ClaimButtonsAndInviteProgress) {
  EXPECT_FALSE(TaskProgress::ClaimActive(true, 120));
  EXPECT_FALSE(TaskProgress::ClaimActive(false, 0));
  EXPECT_TRUE(TaskProgress::ClaimActive(false, 0.01));

  // The fill is what is left after the rewards already taken, as a share of the target: (7 - 1 *
  // 5) / 5 = 0.4. It is capped at 1, and only a full bar can be withdrawn. A target of zero or
  // less gives 0, with no division.
  struct Case {
    int completed, target, taked;
    double fill;
    bool canWithdraw;
  } cases[] = {{3, 5, 0, 0.6, false}, {10, 5, 1, 1.0, true}, {12, 5, 0, 1.0, true},
               {7, 5, 1, 0.4, false}, {3, 0, 0, 0.0, false}, {3, -2, 0, 0.0, false}};
  for (const Case& c : cases) {
    auto p = TaskProgress::InviteProgress(c.completed, c.target, c.taked);
    EXPECT_DOUBLE_EQ(p.fill, c.fill) << c.completed << "/" << c.target << "/" << c.taked;
    EXPECT_EQ(p.canWithdraw, c.canWithdraw) << c.completed << "/" << c.target << "/" << c.taked;
  }
}

TEST(TaskProgress, DailyFillAndSteps) {
  auto steps = [](std::vector<double> amounts) {
    std::vector<DailyWithdrawAmount> out;
    for (double a : amounts) out.push_back({a, static_cast<int>(out.size()) + 1, 0});
    return out;
  };
  // Steps get equal shares of the bar, however far apart their amounts are. A score of 25 has
  // passed two of the three steps and a quarter of the way from 20 to 40: (2 + 0.25) / 3 = 0.75.
  // Equal amounts are passed together, and an amount of 0 is reached at score 0.
  struct Case {
    std::vector<double> amounts;
    double score, fill;
  } cases[] = {{{10, 20, 40}, 25, 0.75}, {{}, 25, 0},          {{10, 20, 40}, 50, 1.0}, {{10, 20, 40}, 0, 0},
               {{10, 10}, 10, 1.0},      {{10, 10}, 5, 0.25},  {{0, 10}, 0, 0.5},       {{10, 20}, -5, 0}};
  for (const Case& c : cases) {
    const double fill = TaskProgress::DailyFill(steps(c.amounts), c.score);
    EXPECT_NEAR(fill, c.fill, 1e-9) << c.score;
    EXPECT_GE(fill, 0.0);
    EXPECT_LE(fill, 1.0);
  }
  // Reached steps become cash-out buttons; a cashed-out one stays a marker.
  std::vector<DailyWithdrawAmount> s = steps({10, 20, 40});
  // 20 is below the score of 25 as well, so only this status keeps MarkReached from setting the
  // step to 1.
  s[1].status = 2;
  TaskProgress::MarkReached(s, 25);
  EXPECT_EQ(s[0].status, 1);
  EXPECT_EQ(s[1].status, 2);
  EXPECT_EQ(s[2].status, 0);
}

TEST(TaskProgress, DailyGoRowsAndSprites) {
  using G = TaskProgress::Go;
  // A prefix doesn't decide the target: Openbox__offline leads nowhere, while the other three
  // Openbox codes close the page.
  const std::pair<const char*, G> go[] = {
      {"Checkin", G::SignIn},           {"invitation", G::InviteTask},     {"Openbox__popup", G::ClosePage},
      {"Openbox__float", G::ClosePage}, {"Openbox__bubble", G::ClosePage}, {"Slot", G::ClosePage},
      {"LuckyWheel", G::ClosePage},     {"LuckyScratch", G::ClosePage},    {"Openbox__offline", G::Nothing},
      {"lazada", G::Nothing},           {"login", G::Nothing},             {"other", G::Nothing}};
  for (const auto& [code, want] : go) EXPECT_EQ(TaskProgress::DailyGo(code), want) << code;

  EXPECT_EQ(TaskProgress::DailySprite("invitation"), "invate_icon");
  EXPECT_EQ(TaskProgress::DailySprite("login"), "daily_task_entrance");
  EXPECT_EQ(TaskProgress::DailySprite("unknown"), "");

  using R = TaskProgress::Row;
  // The last field marks a claimed row and wins over the counts. Without it, 1 done of 2 gives Go
  // and 2 of 2 gives Claim.
  EXPECT_EQ(TaskProgress::DailyRow({"login", "", 1, 1, 0.05, 1}), R::Finished);
  EXPECT_EQ(TaskProgress::DailyRow({"Slot", "", 2, 1, 0.1, 0}), R::Go);
  EXPECT_EQ(TaskProgress::DailyRow({"Slot", "", 2, 2, 0.1, 0}), R::Claim);
}

}  // namespace
