/*
 * Decides draws, prizes and daily tasks from counters in the key-value store; the object itself
 * holds just the source of today's date. A draw takes three steps: Draw checks the limits and
 * takes a key, Pick spends one of the day's draws and chooses an entry, and Credit books that
 * entry's prize. Pick credits nothing itself, so its index has to be passed on. ResetActivity and
 * DailyCheck renew the counters, and the two tasks earn extra keys.
 */
#include "reward_sdk/extensions/malls/LuckyDrawRules.h"

#include <algorithm>

#include "frame/utils/RandomUtils.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/time/SdkDateTime.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using engine::KeyValueStore;

namespace {

constexpr const char* kPhoneKey = "LUCKY_DRAW_PHONE_KEY";
constexpr const char* kLazadaKey = "LUCKY_DRAW_LAZADA_KEY";
constexpr const char* kKeyCount = "LUCKY_DRAW_KEY";
constexpr const char* kSign = "LUCKY_DRAW_TASK_SIGN";
constexpr const char* kLazada = "LUCKY_DRAW_TASK_LAZADA";
constexpr const char* kDraws = "EveryDayDrawCount";
constexpr const char* kTitle = "LUCKY_DRAW_PHONE_TITLE";
constexpr const char* kStamp[] = {"LUCKY_DRAW_PHONE_DAY_YEAR", "LUCKY_DRAW_PHONE_DAY_MONTH", "LUCKY_DRAW_PHONE_DAY_DAY"};
constexpr const char* kStart[] = {"ActivityStartYear", "ActivityStartMonth", "ActivityStartDay"};
constexpr const char* kOver[] = {"ActivityOverYear", "ActivityOverMonth", "ActivityOverDay"};

LuckyDate ReadDate(const char* const (&keys)[3]) {
  return {KeyValueStore::GetInt(keys[0]), KeyValueStore::GetInt(keys[1]), KeyValueStore::GetInt(keys[2])};
}
void WriteDate(const char* const (&keys)[3], LuckyDate d) {
  KeyValueStore::SetInt(keys[0], d.year);
  KeyValueStore::SetInt(keys[1], d.month);
  KeyValueStore::SetInt(keys[2], d.day);
}
// def has to match the default in the counter's getter. With no stored value, Add(kDraws, -1,
// kDrawsPerDay) stores 14; with def 0 it would store -1.
void Add(const char* key, int count, int def = 0) { KeyValueStore::SetInt(key, KeyValueStore::GetInt(key, def) + count); }

// A phone entry can be won with 8 phone keys held but not with 9, and a partner entry with 18 but
// not with 19, so prizes of one key stop one short of the target. An unknown type cannot be won.
bool Eligible(const LotteryProbability& e) {
  switch (e.RewardType) {
    case 0: case 3: return true;
    case 1: return LuckyDrawRules::phonekey() < LuckyDrawRules::kPhoneTarget - 1;
    case 2: return LuckyDrawRules::lazadakey() < LuckyDrawRules::kPartnerTarget - 1;
    default: return false;
  }
}

}  // namespace

// Goes through a day number, so month ends and leap years carry: 2024-02-27 plus 7 gives
// 2024-03-05.
LuckyDate LuckyDate::AddDays(int days) const {
  std::int64_t n = engine::DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + days;
  auto c = QXSDK::SdkDateTime::Epoch().AddSeconds(static_cast<double>(n) * 86400).Calendar();
  return {c.year, c.month, c.day};
}

LuckyDrawRules::LuckyDrawRules(std::function<LuckyDate()> today) : today_(std::move(today)) {}

int LuckyDrawRules::phonekey() { return KeyValueStore::GetInt(kPhoneKey); }
int LuckyDrawRules::lazadakey() { return KeyValueStore::GetInt(kLazadaKey); }
int LuckyDrawRules::keyCount() { return KeyValueStore::GetInt(kKeyCount, 1); }
int LuckyDrawRules::signCount() { return KeyValueStore::GetInt(kSign); }
int LuckyDrawRules::lazadaCount() { return KeyValueStore::GetInt(kLazada); }
int LuckyDrawRules::EveryDayDrawCount() { return KeyValueStore::GetInt(kDraws, kDrawsPerDay); }
LuckyDate LuckyDrawRules::Stamp() { return ReadDate(kStamp); }
LuckyDate LuckyDrawRules::ActivityStart() { return ReadDate(kStart); }
LuckyDate LuckyDrawRules::ActivityOver() { return ReadDate(kOver); }
std::string LuckyDrawRules::Title() { return KeyValueStore::GetString(kTitle); }
void LuckyDrawRules::SetKeyCount(int v) { KeyValueStore::SetInt(kKeyCount, v); }
void LuckyDrawRules::SetEveryDayDrawCount(int v) { KeyValueStore::SetInt(kDraws, v); }
void LuckyDrawRules::SetStamp(LuckyDate d) { WriteDate(kStamp, d); }
void LuckyDrawRules::SetActivityOver(LuckyDate d) { WriteDate(kOver, d); }

bool LuckyDrawRules::ResetActivity(const std::string& title) {
  LuckyDate today = today_();
  // The end date is exclusive: an activity begun on the 10th still runs on the 16th and starts
  // over on the 17th.
  if (Title() == title && today < ActivityOver()) return false;
  KeyValueStore::SetString(kTitle, title);
  for (const char* key : {kPhoneKey, kLazadaKey, kSign, kLazada}) KeyValueStore::SetInt(key, 0);
  KeyValueStore::SetInt(kKeyCount, 1);
  WriteDate(kOver, today.AddDays(7));
  WriteDate(kStart, today);
  return true;
}

void LuckyDrawRules::DailyCheck() {
  LuckyDate today = today_();
  LuckyDate stamp = Stamp();
  // Year 0 means no stamp yet. No refill is needed then, as an unset draw count already reads
  // kDrawsPerDay.
  if (stamp.year == 0) {
    SetStamp(today);
  } else if (stamp < today) {
    // Unused draws do not add up, since the count is set and not raised. A date that moves back
    // reaches neither branch and refills nothing.
    SetStamp(today);
    KeyValueStore::SetInt(kSign, 0);
    KeyValueStore::SetInt(kLazada, 0);
    KeyValueStore::SetInt(kDraws, kDrawsPerDay);
  }
}

bool LuckyDrawRules::Fits(const std::vector<LotteryProbability>& entries, int cells) {
  return !entries.empty() && static_cast<int>(entries.size()) <= cells;
}

// Has to use the same filter as the loop in Pick, or r could land past the last running total. The
// sum is long long because several int chances together can overflow an int.
long long LuckyDrawRules::EligibleChance(const std::vector<LotteryProbability>& entries) {
  long long sum = 0;
  for (const auto& e : entries)
    if (Eligible(e) && e.Chance > 0) sum += e.Chance;
  return sum;
}

LuckyDrawRules::DrawDecision LuckyDrawRules::Draw(const std::vector<LotteryProbability>& entries, int cells,
                                                  bool turning, bool guiding, bool drawIsGuideTarget) {
  DrawDecision d;
  if (turning) return d;
  const bool drawsLeft = EveryDayDrawCount() > 0;
  d.toast = !drawsLeft;
  if (!Fits(entries, cells)) {
    engine::log::Error("lucky draw: " + std::to_string(entries.size()) + " prizes for " + std::to_string(cells) +
                       " cells; no draw");
    return d;
  }
  // The guide's draw spends both the key and the day's draw here, because its stop is fixed and it
  // does not ask for Pick. With kGuideEntry 5, at least 6 entries are needed.
  if (guiding) {
    if (drawIsGuideTarget && keyCount() >= 1 && drawsLeft && static_cast<int>(entries.size()) > kGuideEntry) {
      Add(kKeyCount, -1, 1);
      Add(kDraws, -1, kDrawsPerDay);
      d.action = DrawAction::GuideStop;
    }
    return d;
  }
  d.report = true;
  if (!drawsLeft) return d;
  // Checked before the key is taken, so a draw that cannot win costs no key.
  if (EligibleChance(entries) <= 0) {
    engine::log::Error("lucky draw: no prize can be won; no draw");
    return d;
  }
  // The day's draw is spent in Pick, not here, so a video that does not lead to Pick costs no
  // draw.
  if (keyCount() >= 1) {
    Add(kKeyCount, -1, 1);
    d.action = DrawAction::Pick;
  } else {
    d.action = DrawAction::Video;
  }
  return d;
}

int LuckyDrawRules::Pick(const std::vector<LotteryProbability>& entries) {
  long long sum = EligibleChance(entries);
  if (sum <= 0 || EveryDayDrawCount() <= 0) return -1;
  KeyValueStore::SetInt(kDraws, std::max(0, EveryDayDrawCount() - 1));
  long long r = RandomUtils::Range(0, static_cast<int>(std::min<long long>(sum, 0x7fffffff)));
  // With chances 50, 30 and 20, all eligible, r runs from 0 to 99: 49 gives index 0, 50 gives
  // index 1 and 80 gives index 2.
  long long total = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!Eligible(entries[i]) || entries[i].Chance <= 0) continue;
    total += entries[i].Chance;
    if (total > r) return static_cast<int>(i);
  }
  return -1;
}

// The index counts in the list given to Pick, so entries has to be that same list.
void LuckyDrawRules::Credit(const std::vector<LotteryProbability>& entries, int index) {
  if (index < 0 || index >= static_cast<int>(entries.size())) return;
  const auto& e = entries[static_cast<size_t>(index)];
  switch (e.RewardType) {
    case 0: Add(kKeyCount, e.RewardCount, 1); break;
    case 1: Add(kPhoneKey, e.RewardCount); break;
    case 2: Add(kLazadaKey, e.RewardCount); break;
    default: break;
  }
}

std::vector<LuckyDrawTask> LuckyDrawRules::Tasks(bool offerShown,
                                                 const std::function<std::string(const std::string&)>& text) {
  std::vector<LuckyDrawTask> tasks;
  // A counted visit keeps its row, shown as done, even when the offer is gone.
  if (offerShown || lazadaCount() == 1) tasks.push_back({text("PhoneTask0"), 0, 1, lazadaCount(), 1});
  tasks.push_back({text("PhoneTask1"), 1, 1, signCount(), 1});
  return tasks;
}

// Pays one key until DailyCheck or ResetActivity sets the count back to 0, so a repeated click
// adds nothing.
bool LuckyDrawRules::SignIn() {
  if (signCount() >= 1) return false;
  Add(kSign, 1);
  Add(kKeyCount, 1, 1);
  return true;
}

bool LuckyDrawRules::VisitConfirmed() {
  // A confirmation that arrives twice still adds one key.
  if (lazadaCount() >= 1) return false;
  Add(kLazada, 1);
  Add(kKeyCount, 1, 1);
  return true;
}

bool LuckyDrawRules::NeedsVisitCheck(bool partnerOpened, bool offerShown) {
  return partnerOpened && offerShown && lazadaCount() == 0;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
