/*
 * Drives an icon that shows either a badge or a countdown to midnight, and opens the bonus page by
 * itself once a day. FlushUI requests the configuration, stores it and sets the clock from it; the
 * broadcast that follows the same reply reaches UpdateInfo, which chooses badge or countdown
 * through ResetTime. Later broadcasts take that second path too, so a claim made on the page also
 * updates the icon. Tick then keeps the countdown current against the server clock.
 */
#include "reward_sdk/extensions/tasks/QXDailyBonusEntrance.h"

#include "platform/scene/Clock.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusModel.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusRules.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using core::SdkDateTime;

void QXDailyBonusEntrance::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Template::RegisterComponent("QXDailyBonusEntrance",
                                      [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
                                        return o.AddComponent<QXDailyBonusEntrance>();
                                      });
}

SdkDateTime QXDailyBonusEntrance::Now() { return core::TimeMgr::Instance().NowTime(); }

// At UTC+8 the local clock is ahead by 28800 seconds, and that is the result. For other values of
// isLocalZone it is 0, so days turn at UTC midnight.
std::int64_t QXDailyBonusEntrance::ZoneOffset(SdkDateTime now, int isLocalZone) {
  if (isLocalZone != 1) return 0;
  return (now.UtcToLocal().ticks - now.ticks) / SdkDateTime::kTicksPerSecond;
}

void QXDailyBonusEntrance::Awake() {
  engine::GameObject* t = gameObject()->FindDeep("timeTex");
  timeTex = t ? t->GetComponent<engine::Text>() : nullptr;
  tips = gameObject()->FindDeep("tips");
  // The button is added if the object has none, so the icon can be tapped either way.
  engine::Button* b = gameObject()->GetOrAddComponent<engine::Button>();
  engine::Ref<QXDailyBonusEntrance> self(this);
  b->onClick.AddListener([self] {
    if (auto* e = self.get()) e->OpenView();
  });
}

void QXDailyBonusEntrance::Start() { FlushUI(); }
void QXDailyBonusEntrance::OnEnable() { Listen(true); }
void QXDailyBonusEntrance::OnDisable() { Listen(false); }

// The event is static and outlives the icon, so the handler is removed on disable. The flag keeps
// a repeated call from registering twice and losing the first handle.
void QXDailyBonusEntrance::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  if (!on) {
    QXDailyBonusModel::infoSyncListener.RemoveListener(listener_);
    return;
  }
  engine::Ref<QXDailyBonusEntrance> self(this);
  listener_ = QXDailyBonusModel::infoSyncListener.AddListener([self](const QXDailyBonusConfigModel& config) {
    if (auto* e = self.get()) e->UpdateInfo(config);
  });
}

void QXDailyBonusEntrance::ShowCount(bool on) {
  engine::Text* t = timeTex.get();
  engine::GameObject* box = t ? t->gameObject()->parent() : nullptr;
  // When the text sits directly on the icon, hiding its parent would hide the whole icon, so only
  // the text object is switched.
  if (box && box != gameObject()) box->SetActive(on);
  else if (t) t->gameObject()->SetActive(on);
  // The badge also needs a configuration; until the first one arrives neither badge nor countdown
  // shows.
  if (engine::GameObject* badge = tips.get()) badge->SetActive(!on && _info.has_value());
}

void QXDailyBonusEntrance::FlushUI() {
  const bool shown = QXSDKExtends::SceneEntrance(ExtendsSceneType::DailyBonus);
  gameObject()->SetActive(shown);
  if (!shown) return;
  SDKExtendsReport::Report("Dailybonus_icon_show");
  ShowCount(false);
  engine::Ref<QXDailyBonusEntrance> self(this);
  QXDailyBonusModel::Instance().ReqConfig(
      [self](const QXDailyBonusConfigModel& config) {
        QXDailyBonusEntrance* e = self.get();
        if (!e) return;
        // Order matters: AutoShow opens the page with _info, and the date it checks comes from the
        // clock that SyncTime sets.
        e->_info = config;
        core::TimeMgr::Instance().SyncTime(config.curTime);
        if (core::TimeMgr::Instance().IsFirstDay(config.curTime, config.isLocalZone)) e->AutoShow();
      },
      nullptr);
}

void QXDailyBonusEntrance::UpdateInfo(const QXDailyBonusConfigModel& config) {
  _info = config;
  ResetTime();
}

void QXDailyBonusEntrance::ResetTime() {
  if (!_info) return;
  if (!QXDailyBonusRules::NothingToClaim(*_info)) {
    deadline_.reset();
    _updateTime = 0;
    ShowCount(false);
    return;
  }
  const SdkDateTime now = Now();
  const auto unix = static_cast<std::int64_t>(now.UnixSeconds());
  // The deadline falls on a whole second while the time left keeps its fraction: 7200 seconds
  // before midnight by the truncated clock, and 0.4 into that second, leaves 7199.6.
  deadline_ = SdkDateTime::FromUnixSeconds(
      static_cast<double>(unix + QXDailyBonusRules::SecondsToMidnight(unix, ZoneOffset(now, isLocalZone()))));
  _updateTime = (deadline_->ticks - now.ticks) / static_cast<double>(SdkDateTime::kTicksPerSecond);
  _time = 0;
  if (auto* t = timeTex.get()) t->SetText(QXDailyBonusRules::Clock(_updateTime));
  ShowCount(true);
}

void QXDailyBonusEntrance::Tick(float deltaTime) {
  if (!deadline_) return;
  _time += deltaTime;
  if (_time < targetTime) return;
  // The excess over 0.8 is dropped without drift, since the time left is read from the clock and
  // not summed from frames.
  _time = 0;
  _updateTime = (deadline_->ticks - Now().ticks) / static_cast<double>(SdkDateTime::kTicksPerSecond);
  if (_updateTime <= 0) {
    // A new day: the count restarts for the next one without a request, and the day's opening fetches.
    *deadline_ = deadline_->AddSeconds(86400);
    // Three seconds past midnight, -3 becomes 86397. The deadline has moved by the same day,
    // otherwise each later tick would enter this branch again.
    _updateTime += 86400;
    AutoShow(true);
  }
  if (auto* t = timeTex.get()) t->SetText(QXDailyBonusRules::Clock(_updateTime));
}

void QXDailyBonusEntrance::Update() { Tick(engine::Time::deltaTime()); }

void QXDailyBonusEntrance::OnApplicationFocus(bool focused) {
  // Recomputes the deadline at once on return instead of waiting for the next tick.
  if (focused) ResetTime();
}

// FlushUI and Tick can both ask on the same day; the saved key lets the first one through. The key
// uses the same zone offset as the countdown, and it is written before the page is requested, so a
// failed opening still uses up the day.
void QXDailyBonusEntrance::AutoShow(bool fetch) {
  const SdkDateTime now = Now();
  const int day = QXDailyBonusRules::DayKey(static_cast<std::int64_t>(now.UnixSeconds()), ZoneOffset(now, isLocalZone()));
  if (engine::KeyValueStore::GetInt(kLastShowKey, 0) == day) return;
  engine::KeyValueStore::SetInt(kLastShowKey, day);
  // After midnight the held configuration describes the day that ended, so Tick passes fetch to
  // get a new one.
  if (fetch || !_info) QXDailyBonusModel::Instance().Show(nullptr);
  else QXDailyBonusModel::Instance().Show(*_info, nullptr);
  SDKExtendsReport::Report("Dailybonus_auto_pageshow");
}

// Leaves the saved day key alone, so a tap does not use up the automatic opening.
void QXDailyBonusEntrance::OpenView() {
  SDKExtendsReport::Report("Dailybonus_icon_click");
  QXDailyBonusModel::Instance().Show(nullptr);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
