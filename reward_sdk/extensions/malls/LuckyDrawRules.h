#pragma once
#include <compare>
#include <functional>
#include <string>
#include <vector>

#include "reward_sdk/extensions/malls/LuckyDrawData.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// A local calendar date.
struct LuckyDate {
  int year = 0, month = 0, day = 0;
  auto operator<=>(const LuckyDate&) const = default;
  LuckyDate AddDays(int days) const;
};

// The phone draw's rules over the device's key-value store: the activity period, the daily refill, the draw
// decision, the weighted pick (from RandomUtils' shared source), the crediting and the two tasks. Every counter
// is read from and written to the store at once.
class LuckyDrawRules {
 public:
  static constexpr int kDrawsPerDay = 15;
  static constexpr int kPhoneTarget = 10;
  static constexpr int kPartnerTarget = 20;
  static constexpr int kGuideEntry = 5;  // the guide's draw stops on the sixth entry

  // today: the local date (the app takes it from the server clock).
  explicit LuckyDrawRules(std::function<LuckyDate()> today);

  static int phonekey();
  static int lazadakey();
  static int keyCount();
  static int signCount();
  static int lazadaCount();
  static int EveryDayDrawCount();
  static LuckyDate Stamp();
  static LuckyDate ActivityStart();
  static LuckyDate ActivityOver();
  static std::string Title();
  static void SetKeyCount(int v);
  static void SetEveryDayDrawCount(int v);
  static void SetStamp(LuckyDate d);
  static void SetActivityOver(LuckyDate d);

  // A new activity when the title differs or today is on or after the end date: counters cleared, 1 key, start
  // today, end today + 7. The day stamp and today's draws stay, so the daily check still refills a new day.
  // True when a new activity started.
  bool ResetActivity(const std::string& title);
  // First check ever: stamp today. A stamp before today: stamp today, tasks re-opened, 15 draws.
  void DailyCheck();

  enum class DrawAction {
    None,       // nothing happens (turning, guide waits elsewhere, no draws or nothing to win)
    GuideStop,  // the guide's draw: one key and one draw spent, the board stops on entry kGuideEntry
    Pick,       // a key was spent; run Pick()
    Video,      // no key: play the rewarded video, then Pick() when earned
  };
  struct DrawDecision {
    DrawAction action = DrawAction::None;
    bool toast = false;   // show "PhoneToast"
    bool report = false;  // report "lucky_draw_click"
  };
  // The draw button. entries: the configuration's prizes; cells: the board's prize cells.
  DrawDecision Draw(const std::vector<LotteryProbability>& entries, int cells, bool turning, bool guiding,
                    bool drawIsGuideTarget);
  // The board can take the configuration: at least one entry, no more entries than cells.
  static bool Fits(const std::vector<LotteryProbability>& entries, int cells);
  // Total Chance of the entries that can be won now.
  static long long EligibleChance(const std::vector<LotteryProbability>& entries);
  // Spends one of today's draws and picks: r uniform in [0, sum); the first eligible entry whose running total
  // of Chance exceeds r wins. The winning entry's index, -1 when nothing can be won (no draw spent then).
  int Pick(const std::vector<LotteryProbability>& entries);
  // Adds the entry's prize (index -1 or out of range: nothing).
  static void Credit(const std::vector<LotteryProbability>& entries, int index);

  // The task rows: the partner visit (when the offer shows or today's visit is counted), then the sign-in.
  static std::vector<LuckyDrawTask> Tasks(bool offerShown, const std::function<std::string(const std::string&)>& text);
  // The sign-in task's go button: progress 1 and one key. False when already done.
  static bool SignIn();
  // The partner confirmed today's visit: progress 1 and one key. False when already counted.
  static bool VisitConfirmed();
  // The visit check runs on focus regain while the partner app was opened, the offer shows and no visit counted.
  static bool NeedsVisitCheck(bool partnerOpened, bool offerShown);

 private:
  std::function<LuckyDate()> today_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
