/*
 * Drives the bonus pool button from the login's switches, the fetched pool state and the server
 * clock. Start calls FlushUI, which settles visibility and requests the state; the reply fills
 * _info, syncs the clock and starts the countdown through ResetCountdown. Update feeds Tick, and a
 * countdown that runs out goes to OpenNewDay, which fetches again and may end in AutoOpen. While
 * the object is enabled, two listeners also refresh the total and _info. An _updateTime above 0
 * means a countdown is running.
 */
#include "reward_sdk/extensions/malls/QXBonusPoolEntrance.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/Template.h"
#include "platform/scene/Clock.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXBonusPoolModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using core::SdkDateTime;

void QXBonusPoolEntrance::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Template::RegisterComponent("QXBonusPoolEntrance", [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<QXBonusPoolEntrance>();
  });
}

double QXBonusPoolEntrance::SecondsToNextDay(SdkDateTime now) {
  // The remainder is the time since midnight. 23:59:30 gives 30 seconds, and exactly 00:00:00
  // gives the full 86400 rather than 0, so a fresh countdown does not end at once.
  std::int64_t intoDay = now.ticks % SdkDateTime::kTicksPerDay;
  return static_cast<double>(SdkDateTime::kTicksPerDay - intoDay) / SdkDateTime::kTicksPerSecond;
}

std::string QXBonusPoolEntrance::CountdownText(double seconds) {
  // Fractions are dropped and negative input counts as 0. 3661.9 becomes "01:01:01"; a full day of
  // 86400 becomes "00:00:00", because the hours wrap at 24.
  long long s = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (s / 3600) % 24, (s / 60) % 60, s % 60);
  return text;
}

std::int64_t QXBonusPoolEntrance::DayNumber(SdkDateTime t) { return t.ticks / SdkDateTime::kTicksPerDay; }

SdkDateTime QXBonusPoolEntrance::Now(int isLocalZone) {
  SdkDateTime now = core::TimeMgr::Instance().NowTime();
  return isLocalZone == 1 ? now.UtcToLocal() : now;
}

engine::Button* QXBonusPoolEntrance::button() { return GetComponent<engine::Button>(); }

void QXBonusPoolEntrance::Awake() {
  auto textOf = [this](const char* name) -> engine::Text* {
    engine::GameObject* o = gameObject()->FindDeep(name);
    return o ? o->GetComponent<engine::Text>() : nullptr;
  };
  bonusTxt = textOf("bonusTxt");
  timeTex = textOf("timeTex");
  engine::Button* b = gameObject()->GetOrAddComponent<engine::Button>();
  engine::Ref<QXBonusPoolEntrance> self(this);
  b->onClick.AddListener([self] {
    if (auto* e = self.get()) e->OnClick();
  });
}

void QXBonusPoolEntrance::Start() { FlushUI(); }

void QXBonusPoolEntrance::OnEnable() { Listen(true); }
void QXBonusPoolEntrance::OnDisable() { Listen(false); }

void QXBonusPoolEntrance::Listen(bool on) {
  // Keeps adding and removing in pairs. A second add would overwrite the stored ids, and the first
  // listeners could no longer be removed.
  if (on == listening_) return;
  listening_ = on;
  if (!on) {
    core::PlayerInfo::scoreSyncListener.RemoveListener(scoreListener_);
    QXBonusPoolModel::infoSyncListener.RemoveListener(infoListener_);
    return;
  }
  engine::Ref<QXBonusPoolEntrance> self(this);
  scoreListener_ = core::PlayerInfo::scoreSyncListener.AddListener([self](double, double bonus) {
    if (auto* e = self.get(); e && e->bonusTxt.get())
      e->bonusTxt->SetText(core::DoubleExtensions::ToCurrencyString(bonus, true));
  });
  // The entrance's own fetches arrive here as well, after their success callback, so the countdown
  // is then reset twice with the same state.
  infoListener_ = QXBonusPoolModel::infoSyncListener.AddListener([self](const QXAdRebateCoinInfo& info) {
    if (auto* e = self.get()) {
      e->_info = info;
      e->ResetCountdown();
    }
  });
}

void QXBonusPoolEntrance::SetCountdownBox(bool on) {
  engine::Text* t = timeTex.get();
  engine::GameObject* box = t ? t->gameObject()->parent() : nullptr;
  if (box) box->SetActive(on);
}

void QXBonusPoolEntrance::FlushUI() {
  const auto& login = core::FrameConst::loginInfo;
  // Without login data there are no switches to read, and the button is left as it is.
  if (!login) return;
  engine::Button* b = button();
  // Locked first, and only Balance 1 unlocks it: 1 can be tapped, 2 is shown but stays locked, 0
  // is hidden.
  if (b) b->SetInteractable(false);
  const int balance = login->configDto.gameScenesMap.Balance;
  if (balance == 2) {
    SDKExtendsReport::Report("bonus_pool_entrance_show");
  } else if (balance == 1) {
    if (b) b->SetInteractable(true);
    SDKExtendsReport::Report("bonus_pool_entrance_show");
  } else {
    gameObject()->SetActive(false);
  }
  const bool visible = QXSDKExtends::SceneEntrance(ExtendsSceneType::BonusPool) && balance != 0;
  gameObject()->SetActive(visible);
  // A hidden entrance stops here and requests no state.
  if (!visible) return;
  if (auto* t = bonusTxt.get()) t->SetText(core::DoubleExtensions::ToCurrencyString(core::PlayerInfo::GetTotalBonus(), true));
  // Whether a countdown is due depends on the state, so the box stays hidden until the reply; a
  // failed request leaves it hidden.
  SetCountdownBox(false);
  engine::Ref<QXBonusPoolEntrance> self(this);
  QXBonusPoolModel::ReqConfig(
      [self](const QXAdRebateCoinInfo& info) {
        QXBonusPoolEntrance* e = self.get();
        if (!e) return;
        e->_info = info;
        // Has to come before ResetCountdown, which measures the time to midnight on this clock.
        core::TimeMgr::Instance().SyncTime(info.curTime);
        e->ResetCountdown();
        if (core::TimeMgr::Instance().IsFirstDay(info.curTime, info.isLocalZone)) e->AutoOpen();
      },
      nullptr);
}

void QXBonusPoolEntrance::ResetCountdown() {
  if (!_info) return;
  if (_info->Withdrawable()) {
    // 0 makes Tick return at once, so nothing counts down while yesterday's bonus can be cashed
    // out.
    _updateTime = 0;
    SetCountdownBox(false);
    return;
  }
  const SdkDateTime now = Now(_info->isLocalZone);
  // Remembered so that OpenNewDay can tell a real change of day from a countdown that ended early.
  countdownDay_ = DayNumber(now);
  _updateTime = SecondsToNextDay(now);
  SetCountdownBox(true);
}

void QXBonusPoolEntrance::Tick(float deltaTime) {
  if (_updateTime <= 0) return;
  // At 0.8 seconds a tick, 0.5 carried plus a frame of 0.4 makes one tick and leaves 0.1; a frame
  // of 2.0 from zero makes two ticks and leaves 0.4.
  _time += deltaTime;
  // Whole ticks are taken off and the rest carried, so the countdown keeps pace with the clock.
  while (_time >= targetTime && _updateTime > 0) {
    _time -= targetTime;
    _updateTime -= targetTime;
    if (auto* t = timeTex.get()) t->SetText(CountdownText(_updateTime));
    if (_updateTime <= 0) {
      // Keeps the countdown going if the fetch fails, and stops the next frame from asking again.
      // It is set before the request so that it cannot overwrite what the reply's ResetCountdown
      // computes.
      _updateTime = 86400;
      OpenNewDay();
      return;
    }
  }
}

void QXBonusPoolEntrance::Update() { Tick(engine::Time::deltaTime()); }

void QXBonusPoolEntrance::OnApplicationFocus(bool focused) {
  // The remaining time is measured anew on the clock, since summed frame times may have missed the
  // time spent away.
  if (focused) ResetCountdown();
}

void QXBonusPoolEntrance::AutoOpen() {
  const int day = Now(_info ? _info->isLocalZone : 0).DayOfYear();
  if (engine::KeyValueStore::GetInt(kLastShowKey, 0) == day) return;
  // Saved before the page opens, so another call on the same day returns above, even after a
  // restart.
  engine::KeyValueStore::SetInt(kLastShowKey, day);
  if (_info) QXBonusPoolModel::Instance().Show(*_info, nullptr);
  SDKExtendsReport::Report("bonus_pool_auto_pageshow");
}

void QXBonusPoolEntrance::OpenNewDay() {
  // Copied now because a ResetCountdown from a focus change or a listener may change countdownDay_
  // before the reply arrives.
  const std::int64_t fromDay = countdownDay_;
  engine::Ref<QXBonusPoolEntrance> self(this);
  // A failed fetch opens nothing and leaves the day unmarked: the next refresh opens it.
  QXBonusPoolModel::ReqConfig(
      [self, fromDay](const QXAdRebateCoinInfo& info) {
        QXBonusPoolEntrance* e = self.get();
        if (!e) return;
        e->_info = info;
        core::TimeMgr::Instance().SyncTime(info.curTime);
        // Compared after the sync. If the reply shows 23:59:58 of the old day, the day is
        // unchanged: ResetCountdown runs two more seconds and no page opens yet.
        const bool newDay = DayNumber(Now(info.isLocalZone)) != fromDay;
        e->ResetCountdown();
        if (newDay) e->AutoOpen();
      },
      nullptr);
}

void QXBonusPoolEntrance::OnClick() {
  SDKExtendsReport::Report("bonus_pool_entrance_click");
  QXBonusPoolModel::Instance().Show(nullptr);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
