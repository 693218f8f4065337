/*
 * Tests a prize draw whose keys, daily draws, sign-ins and partner visits are counters in the
 * KeyValueStore. An opening runs ResetActivity and then DailyCheck. A press of the button goes
 * through Draw, which may spend a key; Pick then chooses an entry and spends one of the day's
 * draws, and Credit books the prize. The counters are reached through static functions, so the
 * fixture opens an in-memory store for each test, and it also controls the date and the random
 * number.
 */
#include <gtest/gtest.h>

#include <map>

#include "frame/utils/RandomUtils.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/extensions/malls/LuckyDrawRules.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using engine::KeyValueStore;
using Action = LuckyDrawRules::DrawAction;

namespace {

LotteryProbability Entry(int type, int count, int chance) { return {0, "", "", type, count, chance}; }

class LuckyDraw : public ::testing::Test {
 protected:
  void SetUp() override { KeyValueStore::OpenInMemory(); }
  // The random source is shared by the whole program and the replacement captures this fixture, so
  // it must not outlive the test.
  void TearDown() override { RandomUtils::SetSourceForTest(nullptr, nullptr); }
  // r is the next uniform draw; the test checks the range asked for.
  void FixR(int r) {
    RandomUtils::SetSourceForTest([this, r](int min, int max) {
      asked = {min, max};
      return r;
    }, nullptr);
  }
  LuckyDate today{2026, 12, 27};
  // The rules ask for the date through this function, so assigning to today moves the clock for
  // later calls.
  LuckyDrawRules rules{[this] { return today; }};
  std::pair<int, int> asked;
  std::vector<LotteryProbability> board = {Entry(0, 2, 30), Entry(1, 1, 5),  Entry(3, 0, 30), Entry(2, 1, 10),
                                           Entry(0, 1, 25), Entry(3, 0, 20), Entry(0, 3, 10), Entry(1, 1, 3)};
};

TEST_F(LuckyDraw, ActivityAndDailyCheckAcrossDays) {
  // First opening ever: a new activity of seven days with one key and the day's fifteen draws.
  EXPECT_TRUE(rules.ResetActivity("summer"));
  rules.DailyCheck();
  EXPECT_EQ(LuckyDrawRules::keyCount(), 1);
  EXPECT_EQ(LuckyDrawRules::EveryDayDrawCount(), 15);
  EXPECT_EQ(LuckyDrawRules::ActivityStart(), (LuckyDate{2026, 12, 27}));
  EXPECT_EQ(LuckyDrawRules::ActivityOver(), (LuckyDate{2027, 1, 3}));
  EXPECT_EQ(LuckyDrawRules::Stamp(), today);

  // The same day again changes nothing; a new title mid-day clears the counters but keeps today's draws.
  LuckyDrawRules::SetEveryDayDrawCount(4);
  LuckyDrawRules::SetKeyCount(6);
  EXPECT_FALSE(rules.ResetActivity("summer"));
  rules.DailyCheck();
  EXPECT_EQ(LuckyDrawRules::keyCount(), 6);
  EXPECT_TRUE(LuckyDrawRules::SignIn());
  // The sign-in has just raised the keys to 7 and the sign count to 1, and the new title sets them
  // to 1 and 0. The stamp is still today's, so DailyCheck leaves the 4 draws; a change of title
  // gives no extra ones.
  EXPECT_TRUE(rules.ResetActivity("winter"));
  rules.DailyCheck();
  EXPECT_EQ(LuckyDrawRules::keyCount(), 1);
  EXPECT_EQ(LuckyDrawRules::signCount(), 0);
  EXPECT_EQ(LuckyDrawRules::EveryDayDrawCount(), 4);

  // Yesterday's stamp: the draws refill and the tasks re-open.
  LuckyDrawRules::SignIn();
  LuckyDrawRules::VisitConfirmed();
  today = {2026, 12, 28};
  EXPECT_FALSE(rules.ResetActivity("winter"));
  rules.DailyCheck();
  EXPECT_EQ(LuckyDrawRules::EveryDayDrawCount(), 15);
  EXPECT_EQ(LuckyDrawRules::signCount(), 0);
  EXPECT_EQ(LuckyDrawRules::lazadaCount(), 0);
  // One key from the new activity, one from the sign-in and one from the visit.
  EXPECT_EQ(LuckyDrawRules::keyCount(), 3);  // keys persist across days
}

TEST_F(LuckyDraw, ANewActivityStartsOnTheEndDateOrLaterAndStillRefillsANewDay) {
  // The end date itself already counts as over. In the last row 1 January follows 31 December
  // though its day and month numbers are smaller, so the dates must be compared with the year
  // first.
  struct Case {
    LuckyDate over, now;
    bool restarts;
  } cases[] = {{{2026, 12, 27}, {2026, 12, 27}, true},
               {{2026, 12, 25}, {2026, 12, 27}, true},
               {{2026, 12, 28}, {2026, 12, 27}, false},
               {{2027, 1, 1}, {2026, 12, 31}, false}};
  for (const auto& c : cases) {
    KeyValueStore::DeleteAll();
    // The stored title matches the one passed in, so only the end date can cause a restart.
    KeyValueStore::SetString("LUCKY_DRAW_PHONE_TITLE", "summer");
    LuckyDrawRules::SetActivityOver(c.over);
    LuckyDrawRules::SetKeyCount(5);
    // The day before used every draw.
    LuckyDrawRules::SetStamp(c.now.AddDays(-1));
    LuckyDrawRules::SetEveryDayDrawCount(0);
    today = c.now;
    EXPECT_EQ(rules.ResetActivity("summer"), c.restarts);
    // A restart must leave yesterday's stamp in place: if it had stamped today, DailyCheck would
    // see no new day and the draws would stay at 0.
    rules.DailyCheck();
    EXPECT_EQ(LuckyDrawRules::keyCount(), c.restarts ? 1 : 5);
    EXPECT_EQ(LuckyDrawRules::EveryDayDrawCount(), 15);
    EXPECT_EQ(LuckyDrawRules::Stamp(), c.now);
  }
}

TEST_F(LuckyDraw, PickGivesEachEntryItsChanceShareAndZeroNever) {
  std::vector<LotteryProbability> weights = {Entry(0, 1, 10), Entry(3, 0, 0), Entry(0, 1, 20), Entry(3, 0, 70)};
  // r in [0, 100): 0..9 first, 10..29 third, 30..99 fourth; the zero entry never.
  std::map<int, int> expect = {{0, 0}, {9, 0}, {10, 2}, {29, 2}, {30, 3}, {99, 3}};
  for (auto [r, index] : expect) {
    LuckyDrawRules::SetEveryDayDrawCount(15);
    FixR(r);
    EXPECT_EQ(rules.Pick(weights), index) << r;
    // The upper end is exclusive and is the sum of the chances, 10 + 0 + 20 + 70 = 100.
    EXPECT_EQ(asked, (std::pair<int, int>{0, 100}));
    EXPECT_EQ(LuckyDrawRules::EveryDayDrawCount(), 14);
  }
  // With the seeded source equal Chances win equal shares.
  RandomUtils::SetSourceForTest(nullptr, nullptr);
  RandomUtils::Seed(7);
  std::vector<LotteryProbability> equal = {Entry(0, 1, 1), Entry(3, 0, 0), Entry(0, 1, 1), Entry(3, 0, 1)};
  std::map<int, int> wins;
  for (int i = 0; i < 3000; ++i) {
    LuckyDrawRules::SetEveryDayDrawCount(15);
    ++wins[rules.Pick(equal)];
  }
  EXPECT_EQ(wins.count(1), 0u);
  // Three equal chances should win about 1000 of 3000 picks each. The standard deviation is about
  // 26, so 120 leaves more than four of them.
  for (int i : {0, 2, 3}) EXPECT_NEAR(wins[i], 1000, 120) << i;
}

TEST_F(LuckyDraw, PhoneAndPartnerPrizesStopOneBelowTheirTargets) {
  std::vector<LotteryProbability> prizes = {Entry(1, 2, 50), Entry(2, 1, 50), Entry(3, 0, 1)};
  // Phone prizes drop out at 9 and partner prizes at 19, and a dropped entry takes up no part of
  // the range. With 9 and 18 the sum is 50 + 1 = 51, so r = 0 falls to entry 1. At 8 a phone prize
  // with a count of 2 can still be won and brings the total to 10.
  struct Case {
    int phone, partner;
    int r, winner;
    long long eligible;
    int phoneAfter, partnerAfter;
  } cases[] = {{8, 18, 0, 0, 101, 10, 18}, {9, 18, 0, 1, 51, 9, 19}, {8, 19, 50, 2, 51, 8, 19}, {9, 19, 0, 2, 1, 9, 19}};
  for (const auto& c : cases) {
    KeyValueStore::SetInt("LUCKY_DRAW_PHONE_KEY", c.phone);
    KeyValueStore::SetInt("LUCKY_DRAW_LAZADA_KEY", c.partner);
    EXPECT_EQ(LuckyDrawRules::EligibleChance(prizes), c.eligible);
    FixR(c.r);
    int won = rules.Pick(prizes);
    EXPECT_EQ(won, c.winner);
    LuckyDrawRules::Credit(prizes, won);
    EXPECT_EQ(LuckyDrawRules::phonekey(), c.phoneAfter);
    EXPECT_EQ(LuckyDrawRules::lazadakey(), c.partnerAfter);
  }
  // Nothing to win: no draw spent, no pick.
  std::vector<LotteryProbability> none = {Entry(1, 1, 5), Entry(2, 1, 5), Entry(0, 1, 0)};
  LuckyDrawRules::SetEveryDayDrawCount(3);
  EXPECT_EQ(rules.Pick(none), -1);
  EXPECT_EQ(LuckyDrawRules::EveryDayDrawCount(), 3);
}

TEST_F(LuckyDraw, TheDrawButtonSpendsAKeyOrAsksForAVideo) {
  // Draw takes only the key and leaves the day's draw to Pick, so the first row keeps its 5.
  // GuideStop takes both at once: keys go from 1 to 0 and draws from 15 to 14. With no key and
  // nothing to win, no video is offered, and eight entries on seven cells do nothing.
  struct Case {
    const char* name;
    int keys, draws, cells;
    bool turning, guiding, target;
    std::vector<LotteryProbability> entries;
    Action action;
    bool toast, report;
    int keysAfter, drawsAfter;
  } cases[] = {
      {"key", 2, 5, 8, false, false, false, board, Action::Pick, false, true, 1, 5},
      {"no key: video", 0, 3, 8, false, false, false, board, Action::Video, false, true, 0, 3},
      {"no draws left", 2, 0, 8, false, false, false, board, Action::None, true, true, 2, 0},
      {"negative draws", 2, -2, 8, false, false, false, board, Action::None, true, true, 2, -2},
      {"turning", 2, 5, 8, true, false, false, board, Action::None, false, false, 2, 5},
      {"guide: draw is the target", 1, 15, 8, false, true, true, board, Action::GuideStop, false, false, 0, 14},
      {"guide: another target", 1, 15, 8, false, true, false, board, Action::None, false, false, 1, 15},
      {"guide: five entries", 1, 15, 8, false, true, true, {board.begin(), board.begin() + 5}, Action::None, false,
       false, 1, 15},
      {"entries beyond the cells", 1, 15, 7, false, false, false, board, Action::None, false, false, 1, 15},
      {"nothing to win", 0, 15, 8, false, false, false, {Entry(1, 1, 0), Entry(3, 0, 0)}, Action::None, false, true,
       0, 15},
  };
  for (const auto& c : cases) {
    LuckyDrawRules::SetKeyCount(c.keys);
    LuckyDrawRules::SetEveryDayDrawCount(c.draws);
    auto d = rules.Draw(c.entries, c.cells, c.turning, c.guiding, c.target);
    EXPECT_EQ(d.action, c.action) << c.name;
    EXPECT_EQ(d.toast, c.toast) << c.name;
    EXPECT_EQ(d.report, c.report) << c.name;
    EXPECT_EQ(LuckyDrawRules::keyCount(), c.keysAfter) << c.name;
    EXPECT_EQ(LuckyDrawRules::EveryDayDrawCount(), c.drawsAfter) << c.name;
  }
}

TEST_F(LuckyDraw, TasksAndThePartnerVisit) {
  // The brackets show in the expected tasks that a title went through the text lookup.
  auto text = [](const std::string& key) { return "<" + key + ">"; };
  EXPECT_EQ(LuckyDrawRules::Tasks(false, text), (std::vector<LuckyDrawTask>{{"<PhoneTask1>", 1, 1, 0, 1}}));
  EXPECT_EQ(LuckyDrawRules::Tasks(true, text),
            (std::vector<LuckyDrawTask>{{"<PhoneTask0>", 0, 1, 0, 1}, {"<PhoneTask1>", 1, 1, 0, 1}}));
  EXPECT_TRUE(LuckyDrawRules::NeedsVisitCheck(true, true));
  EXPECT_FALSE(LuckyDrawRules::NeedsVisitCheck(false, true));
  EXPECT_FALSE(LuckyDrawRules::NeedsVisitCheck(true, false));
  // A visit counts once, so the second call gives no key. An empty store reads as one key, which
  // makes 2 here and 3 after the single sign-in that counts.
  EXPECT_TRUE(LuckyDrawRules::VisitConfirmed());
  EXPECT_FALSE(LuckyDrawRules::VisitConfirmed());
  EXPECT_FALSE(LuckyDrawRules::NeedsVisitCheck(true, true));
  EXPECT_EQ(LuckyDrawRules::keyCount(), 2);
  // A counted visit still lists the partner task without an offer.
  EXPECT_EQ(LuckyDrawRules::Tasks(false, text).front(), (LuckyDrawTask{"<PhoneTask0>", 0, 1, 1, 1}));
  EXPECT_TRUE(LuckyDrawRules::SignIn());
  EXPECT_FALSE(LuckyDrawRules::SignIn());
  EXPECT_EQ(LuckyDrawRules::keyCount(), 3);
}

}  // namespace
