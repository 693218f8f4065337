/*
 * Decides whether a scene may appear and opens its view. StandardShow records the listener and
 * calls ReqStar, which fetches the configuration; OnConfig then runs BeforeGate, IsTimeToShow and
 * ShowView in that order and answers through the stored callbacks. The attempt and close counters
 * live in the model, while the current level is kept in the key-value store under a key for each
 * scene. IsTimeToShow and IsShowInterstitialAd advance their counters, so they are to be called
 * once per attempt or close, not as plain queries.
 */
#include "reward_sdk/core/viewmodel/ViewModel.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scheduler.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/SDKViewServices.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {
std::string Red(const std::string& text) { return "<color=#FF0000>" + text + "</color>"; }
}  // namespace

// Delayed callbacks hold this flag weakly and check it before touching `this`, so an answer
// arriving after destruction is dropped.
ViewModelBase::ViewModelBase() : alive_(std::make_shared<bool>(true)) {}
ViewModelBase::~ViewModelBase() = default;

GameCode ViewModelBase::gameCode() const {
  auto it = FrameConst::gameCodeMap.find(sceneType);
  return it == FrameConst::gameCodeMap.end() ? GameCode::None : it->second;
}

std::string ViewModelBase::ReqParam(GameCode gameCode) {
  engine::json::Json code = GameCodeName(gameCode);
  return "{\"data\": {\"gameCode\": " + engine::json::Dump(code) + "}}";
}

std::string ViewModelBase::CurrentLevelKey(SceneType type) { return SceneTypeName(type) + "_current_level"; }
int ViewModelBase::currentLevel() const { return engine::KeyValueStore::GetInt(CurrentLevelKey(sceneType), 0); }
void ViewModelBase::SetCurrentLevel(int value) { engine::KeyValueStore::SetInt(CurrentLevelKey(sceneType), value); }

bool ViewModelBase::IsUpLimit() {
  // A negative daily maximum means no cap, and without a configuration nothing is capped. With a
  // maximum of 5, level 5 is already at the limit.
  return SceneConfig && SceneConfig->levelMaxPerDay >= 0 && currentLevel() >= SceneConfig->levelMaxPerDay;
}

int ViewModelBase::RoundPlayLimit() const {
  if (!SceneConfig) return 0;
  int round = SceneConfig->levelMaxPerRound < 0 ? 999 : SceneConfig->levelMaxPerRound;
  if (SceneConfig->levelMaxPerDay < 0) return round;
  // With 10 per round, 12 per day and level 8, min(10, 4) leaves 4; at level 15 the negative rest
  // becomes 0.
  return std::max(0, std::min(round, SceneConfig->levelMaxPerDay - currentLevel()));
}

bool ViewModelBase::StandardShow(ViewListener newListener) {
  if (RefusedAtOnce()) {
    if (newListener) newListener->OnFail("");
    return false;
  }
  // Set before ReqStar because ShowView passes this member to the view.
  ViewListener previous = std::exchange(listener, newListener);
  // The earlier attempt is joined by this one: its listener gets a clear answer now.
  if (waiting_ && previous && previous != newListener) previous->OnFail("");
  // Replaces the callbacks of an attempt still waiting, so the earlier listener could not be
  // reached through them any more. The true returned below means a request is under way, not that
  // a view appeared.
  ReqStar(nullptr, [newListener] {
    if (newListener) newListener->OnFail("");
  });
  return true;
}

void ViewModelBase::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  // A call during a pending request only swaps the callbacks; the one answer serves the latest
  // caller.
  if (waiting_) return;
  waiting_ = true;
  // Tells attempts apart: if attempt 1 times out and attempt 2 starts, a late answer to 1 carries
  // the wrong number and is ignored.
  const int attempt = ++attempt_;
  std::weak_ptr<bool> alive = alive_;
  // The configuration request may never answer: the wait is bounded like the bridge's, then it fails; an
  // answer that comes later belongs to no attempt.
  if (engine::Engine::TryCurrent())
    engine::Scheduler::Current().After(
        PlatformUtil::ReplyTimeoutSeconds(),
        [this, alive, attempt] {
          if (!alive.lock() || !waiting_ || attempt != attempt_) return;
          engine::log::Warning("no enter-SDK configuration for " + SceneTypeName(sceneType) + " in time; not shown");
          OnConfig(nullptr);
        },
        false);
  EnterSDKConfigManager::Instance().GetConfig([this, alive, attempt](const QXEnterSdkConfig* config) {
    if (alive.lock() && waiting_ && attempt == attempt_) OnConfig(config);
  });
}

void ViewModelBase::OnConfig(const QXEnterSdkConfig* config) {
  // Cleared before any callback runs, so a callback can start a new request.
  waiting_ = false;
  if (!config) {
    ReqFailCallback();
    return;
  }
  SceneConfig = EnterSDKConfigManager::Instance().GetGameSceneConfig(GameCodeName(gameCode()));
  // On false neither stored callback is run here, so any answer to the caller has to come from the
  // BeforeGate override.
  if (!BeforeGate()) return;
  if (IsTimeToShow()) {
    ShowView();
    ReqSuccessCallback();
  } else {
    ReqFailCallback();
  }
}

bool ViewModelBase::IsTimeToShow() {
  std::string name = SceneTypeName(sceneType);
  if (SceneConfig && SceneConfig->levelMaxPerDay >= 0 && currentLevel() >= SceneConfig->levelMaxPerDay) {
    engine::log::Debug(Red(name) + " 已达到单日可玩上限，每日可玩上限次数：" + Red(std::to_string(SceneConfig->levelMaxPerDay)));
    return false;
  }
  // Counted only below the daily cap. From zero counters with firstTimes 3 and lockTimes 2,
  // attempts 1 and 2 are refused, 3 is shown, 4 is refused, and 5 goes on to the interval test.
  ++_firstOpenTimes;
  ++_OpenTimes;
  if (SceneConfig) {
    if (_firstOpenTimes < SceneConfig->firstTimes) {
      engine::log::Debug(Red(name) + " 配置首次间隔出现时机：" + Red(std::to_string(SceneConfig->firstTimes)) +
                         " 当前打开次数：" + Red(std::to_string(_firstOpenTimes)));
      return false;
    }
    if (_firstOpenTimes == SceneConfig->firstTimes) {
      // The first showing skips the lockInterval test and starts the lockTimes count afresh.
      _OpenTimes = 0;
      return true;
    }
    if (_OpenTimes < SceneConfig->lockTimes) {
      engine::log::Debug(Red(name) + " 配置间隔出现时机：" + Red(std::to_string(SceneConfig->lockTimes)) +
                         " 当前打开次数：" + Red(std::to_string(_OpenTimes)));
      return false;
    }
  }
  // A scene never shown has no spacing to wait for.
  if (SceneConfig && lastShowTime) {
    double seconds = std::chrono::duration<double>(SDKViewServices::localNow() - *lastShowTime).count();
    // An elapsed time equal to the interval is still refused. _OpenTimes is kept on refusal, so
    // the next attempt passes the lockTimes test again and depends on time alone.
    if (seconds <= SceneConfig->lockInterval) {
      engine::log::Debug(Red(name) + " 距离上次出现时间：" + Red(std::to_string(std::llround(seconds))) +
                         " 要求间隔：" + Red(std::to_string(SceneConfig->lockInterval)));
      return false;
    }
  }
  _OpenTimes = 0;
  return true;
}

bool ViewModelBase::IsShowInterstitialAd() {
  if (!SceneConfig) return false;
  ++_firstSceneCloseTime;
  ++_sceneCloseTime;
  // The two rules share _sceneCloseTime, and a setting below 1 turns its rule off. From zero
  // counters with firstInterstitial 2 and screenInterstitial 3, an ad is due at closes 2, 5 and 8.
  if (SceneConfig->firstInterstitial >= 1 && _firstSceneCloseTime == SceneConfig->firstInterstitial) {
    _sceneCloseTime = 0;
    return true;
  }
  if (SceneConfig->screenInterstitial >= 1 && _sceneCloseTime >= SceneConfig->screenInterstitial) {
    _sceneCloseTime = 0;
    return true;
  }
  engine::log::Debug(Red(SceneTypeName(sceneType)) + " 配置间隔插屏出现时机：" +
                     Red(std::to_string(SceneConfig->screenInterstitial)) + " " + "当前关闭次数：" +
                     Red(std::to_string(_sceneCloseTime)));
  return false;
}

void ViewModelBase::ShowView() {
  // At the cap the float, bubble and offline boxes stay closed without a word to the listener, and
  // the pop-up box at most toasts; other scenes still open their view.
  if (IsUpLimit()) {
    switch (sceneType) {
      case SceneType::FloatBox:
      case SceneType::BubbleBox:
      case SceneType::OfflineBox:
        return;
      case SceneType::PopupBox:
        if (ToastsWhenCapped()) QXToastView::ShowLimitTips();
        return;
      default:
        break;
    }
  }
  auto page = FrameConst::gameStaticMap.find(sceneType);
  if (page != FrameConst::gameStaticMap.end()) SDKViewServices::ReportEvent("page_show", {{"page_name", page->second}});
  SDKUIManager::Instance().ShowView(sceneType, listener);
}

void ViewModelBase::DestroyView() { SDKUIManager::Instance().DestroyView(sceneType); }
void ViewModelBase::ShowLoading() { SDKUIManager::Instance().ShowView(SceneType::Loading, nullptr); }
void ViewModelBase::HideLoading() { SDKUIManager::Instance().HideView(SceneType::Loading); }


bool ViewModelBase::ViewIsShow(SceneType) { return SDKUIManager::Instance().IsShow(sceneType); }

void ViewModelBase::ReportEvent_spinClick() {
  SDKViewServices::Props props;
  auto page = FrameConst::gameStaticMap.find(sceneType);
  if (page != FrameConst::gameStaticMap.end()) props["page_name"] = page->second;
  props["buttom_stutas"] = IsUpLimit() ? "3" : "2";
  // Left out of the event when the model has no sign-in day, rather than sent empty.
  if (auto day = GetSignCheckDay()) props["check-day"] = *day;
  SDKViewServices::ReportEvent("buttom_click", props);
}

}  // namespace Drelmo::Sorvik::QXSDK
