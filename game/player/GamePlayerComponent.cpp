/*
 * Counts the play day on waking and then serves the HUD through three HudGame hooks:
 * initialisation over, drawing an amount, and counting a number up. Awake must run first, since it
 * publishes the instance those hooks look up. Guide states live in Data as comma-separated text,
 * and propGuide is a working copy refreshed before each use. The board is saved on focus loss, but
 * not before the initOver hook has set isInit.
 */
#include "game/player/GamePlayerComponent.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "frame/data/Data.h"
#include "frame/tables/GameConfig.h"
#include "frame/timing/TimeHelper.h"
#include "frame/utils/StringUtils.h"
#include "game/bubbles/BubbleComponent.h"
#include "game/hud/HudGame.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"

using engine::KeyValueStore;

namespace {

constexpr int kPropGuides = 4;

// The whole text must be a number: "12ab" stops before the end and reads as 0, as does an empty
// text. Zero is the epoch day, so the next check counts a new day.
std::int64_t ReadLastDay() {
  const std::string text = KeyValueStore::GetString(GamePlayerComponent::kLastDayKey, "0");
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::log::Warning("GamePlayerComponent: stored lastDay \"" + text + "\" is not a number; read as 0");
    return 0;
  }
  return v;
}

// The calendar date of whole seconds of the local clock counted from the local epoch.
std::chrono::year_month_day DateOf(std::int64_t localSeconds) {
  using namespace std::chrono;
  // floor rounds towards the past, so -1 second falls on the day before the epoch; a plain cast
  // would give the epoch day itself.
  const auto days = floor<std::chrono::days>(seconds(localSeconds));
  return year_month_day{sys_days{days}};
}

}  // namespace

void GamePlayerComponent::Awake() {
  Publish(this);
  if (Data::Old() == 0) {
    Data::SetOld(1);
    Data::SetStarts("");
  }
  // Called for its effect of counting the day; the result isn't needed here.
  isSameDay();
  ReadPropGuide();
  // The hooks look the instance up on each call instead of capturing this, so a call without an
  // instance does nothing or returns 0.
  HudGame::initOver = [] {
    if (GamePlayerComponent* p = Instance()) p->InitOver();
  };
  HudGame::getMoney = [] {
    GamePlayerComponent* p = Instance();
    return p ? p->GetMoney() : 0.0;
  };
  HudGame::dynamicDigital = [](float time, double add, double total, std::function<void(double)> step,
                               std::function<void()> done) {
    if (GamePlayerComponent* p = Instance()) p->DynamicDigital(time, add, total, std::move(step), std::move(done));
  };
}

void GamePlayerComponent::ReadPropGuide() {
  propGuide = StringUtils::StringSplitIntValue(Data::PropGuide(), ',');
  if (propGuide.size() != kPropGuides) {
    engine::log::Warning("GamePlayerComponent: PropGuide \"" + Data::PropGuide() + "\" does not hold four states");
    // Keeps the index range at four whatever was stored: "1,2" becomes 1,2,0,0 and a fifth entry
    // is dropped. The repair stays in memory until SetPropGuideState writes it back.
    propGuide.resize(kPropGuides, 0);
  }
}

bool GamePlayerComponent::isSameDay() {
  const std::chrono::year_month_day last = DateOf(ReadLastDay());
  const engine::DateTime now = TimeHelper::LocalNow();
  const int ly = static_cast<int>(last.year()), lm = static_cast<int>(static_cast<unsigned>(last.month()));
  const int ld = static_cast<int>(static_cast<unsigned>(last.day()));
  // A clock that shows an earlier year or month than the stored one also passes as counted, so
  // turning it back that far adds no day.
  const bool counted = (ly != now.year && now.year < ly) || (ly == now.year && lm != now.month && now.month < lm) ||
                       (ly == now.year && lm == now.month && ld == now.day);
  if (counted) return true;
  Data::SetGameDay(Data::GameDay() + 1);
  const std::int64_t moment = TimeHelper::ClientNow();
  engine::log::Debug("记录本次登录时间:" + std::to_string(moment));
  KeyValueStore::SetString(kLastDayKey, std::to_string(moment));
  // The values 0 and -1 become 1 on a newly counted day; other values stay.
  if (Data::WeMedia() == 0 || Data::WeMedia() == -1) Data::SetWeMedia(1);
  engine::log::Error("今天未登录" + std::to_string(Data::GameDay()));
  return false;
}

void GamePlayerComponent::OnApplicationFocus(bool focused) {
  if (!focused && isInit) SaveData();
}

void GamePlayerComponent::SaveData() {
  if (BubbleComponent* board = BubbleComponent::Instance()) board->Save();
}

int GamePlayerComponent::GetPropGuideState(int index) {
  ReadPropGuide();
  if (index < 0 || index >= static_cast<int>(propGuide.size())) {
    engine::log::Error("GamePlayerComponent: no prop guide " + std::to_string(index));
    return 0;
  }
  return propGuide[index];
}

void GamePlayerComponent::SetPropGuideState(int index, int num) {
  // Read again before the change, because the whole list is written back and a stale copy would
  // undo states set elsewhere.
  ReadPropGuide();
  if (index < 0 || index >= static_cast<int>(propGuide.size())) {
    engine::log::Error("GamePlayerComponent: no prop guide " + std::to_string(index));
    return;
  }
  propGuide[index] = num;
  pg.clear();
  for (size_t i = 0; i < propGuide.size(); ++i) pg += (i ? "," : "") + std::to_string(propGuide[i]);
  Data::SetPropGuide(pg);
}

void GamePlayerComponent::DynamicDigital(float time, double addValue, double totalValue,
                                         std::function<void(double)> step, std::function<void()> done) {
  const bool counting = countUp_ && !countUp_->done;
  if (counting) StopRoutine(countUp_);
  // For an add of 20 to a total of 100, a fresh count starts at 80 with steps of 2. If a total of
  // 150 arrives while 90 is shown, it starts at 90 with steps of 6.
  _value = counting ? _value : totalValue - addValue;
  _addValue = (totalValue - _value) / 10;
  waitForSeconds = time / 10;
  // Copied here because the callbacks are moved into the routine below.
  dynamicDigitalAction = step;
  onCompleteAction = done;
  countUp_ = StartRoutine(CountUp(_value, totalValue, waitForSeconds, std::move(step), std::move(done)));
}

engine::Routine GamePlayerComponent::CountUp(double from, double total, float pause, std::function<void(double)> step,
                                            std::function<void()> done) {
  for (int i = 1; i <= 10; ++i) {
    co_await engine::WaitSeconds(pause);
    // The last step assigns the total itself, so no rounding error remains. From 80 to 100, step 3
    // gives 86.
    _value = i == 10 ? total : from + (total - from) * i / 10;
    if (step) step(_value);
  }
  if (done) done();
}

double GamePlayerComponent::GetMoney() {
  // The bounds are parsed once and kept in a and b. Both being 0 means not read yet, so a failed
  // read is tried again on the next call.
  if (a == 0 && b == 0) {
    const auto& table = GameConfigList::inst();
    const auto parts = table.DataCount() > 0 ? StringUtils::StringSplitValue(table.box_reward(0), ',')
                                             : std::vector<std::string>{};
    if (parts.size() < 2) {
      engine::log::Error("GamePlayerComponent: GameConfig has no box_reward \"min,max\"; the amount is 0");
      money = 0;
      return money;
    }
    a = static_cast<float>(engine::text::ParseDouble(parts[0]).value_or(0));
    b = static_cast<float>(engine::text::ParseDouble(parts[1]).value_or(0));
  }
  // The bounds may stand in either order in the table.
  const double drawn = BubbleComponent::random().Float(std::min(a, b), std::max(a, b));
  money = std::round(drawn * 100) / 100;
  return money;
}
