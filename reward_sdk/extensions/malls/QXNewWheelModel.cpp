/*
 * Decides whether the wheel page may open, fetches its slices and reports a finished spin to the
 * server. An opening passes the switches, then the scene configuration, then the timing rules, and
 * only then the wheel request whose success shows the page. Replies arrive later through
 * callbacks, so those that touch the model first check a weak copy of token_. The timing and
 * interstitial rules share SceneConfig and keep their own running counters.
 */
#include "reward_sdk/extensions/malls/QXNewWheelModel.h"

#include <cmath>
#include <cstdio>

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/HeaderUtils.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/report/SDKReport.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/core/views/SDKViewServices.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {

using QXSDK::SDKTool;

std::string Red(const std::string& text) { return "<color=#FF0000>" + text + "</color>"; }
const char* kName = "NewLuckyWheel";
const char* kLevelKey = "NewLuckyWheel_current_level";

// Ends a refused opening with an empty failure text; a null listener is ignored.
void Refuse(const ViewListener& l) {
  if (l) l->OnFail("");
}

}  // namespace

// Stands in when no scene configuration is found. The -1 skips the daily cap, a lockTimes of 0
// holds no opening back, and the two interstitial zeros keep both ad conditions off.
QXSDK::QXGameSceneConfig QXNewWheelModel::DefaultRules() {
  QXSDK::QXGameSceneConfig c;
  c.gameCode = "LuckyWheel";
  c.firstTimes = 0, c.lockTimes = 0, c.lockInterval = 0, c.levelMaxPerRound = 1, c.levelMaxPerDay = -1;
  c.firstInterstitial = 0, c.screenInterstitial = 0, c.doubles = 0;
  return c;
}

// An absent key reads as 0, so a daily cap of 0 already refuses the first opening.
int QXNewWheelModel::currentLevel() const { return engine::KeyValueStore::GetInt(kLevelKey, 0); }
void QXNewWheelModel::SetCurrentLevel(int value) { engine::KeyValueStore::SetInt(kLevelKey, value); }

void QXNewWheelModel::Play(ViewListener l) {
  isPlay = true;
  Show(std::move(l));
}

void QXNewWheelModel::Show(ViewListener l) {
  // "sdk.newLuckyWheel.off" turns the wheel off on this device (developer runs), as its server switch would.
  bool off = engine::Settings::GetBool("sdk.newLuckyWheel.off", false);
  if (off || !QXSDKExtends::SceneEntrance(ExtendsSceneType::NewLuckyWheel) ||
      ViewIsShow(ExtendsSceneType::NewLuckyWheel)) {
    engine::log::Debug(Red("NewLuckyWheel: not shown (switch off or page open)"));
    Refuse(l);
    return;
  }
  // Stored only after the checks above, so a call refused because the page is open does not
  // replace that page's listener.
  listener = l;
  sceneType = ExtendsSceneType::NewLuckyWheel;
  std::weak_ptr<bool> alive = token_;
  QXSDK::EnterSDKConfigManager::Instance().GetConfig([this, alive, l](const QXSDK::QXEnterSdkConfig* config) {
    if (!alive.lock()) return;
    if (!config) {
      Refuse(l);
      return;
    }
    SceneConfig = QXSDK::EnterSDKConfigManager::Instance().GetGameSceneConfig("LuckyWheel");
    if (!SceneConfig) SceneConfig = std::make_shared<QXSDK::QXGameSceneConfig>(DefaultRules());
    // Tested before the wheel request, so an opening refused by the timing rules costs no fetch
    // and shows no loading state.
    if (!IsTimeToShow()) {
      Refuse(l);
      return;
    }
    ReqStar([this] { ShowView(); }, [l] { Refuse(l); });
  });
}

// Both callbacks are stored before the request starts, because the reply handlers reach them only
// through ReqSuccessCallback and ReqFailCallback. Each handler hides the loading state before it
// runs one of them.
void QXNewWheelModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  std::weak_ptr<bool> alive = token_;
  ReqConfig(
      [this, alive](const QXNewWheelConfigs& configs) {
        if (!alive.lock()) return;
        HideLoading();
        // A wheel without slices cannot be laid out: it is a failed fetch, and the page stays closed.
        if (configs.wheelRewards.empty()) {
          engine::log::Error(Red("查询新转盘配置失败") + " 返回结果=no segments");
          ReqFailCallback();
          return;
        }
        // Has to precede the success callback, which opens the page in the flow started by Show.
        ItemConfig = configs;
        ReqSuccessCallback();
      },
      [this, alive](const std::string&) {
        if (!alive.lock()) return;
        HideLoading();
        ReqFailCallback();
      });
}

// A transport error, an unparsable body, a non-zero code and unreadable data all end in the same
// failed handler, which logs the text and passes it on. Nothing here touches the model, so
// liveness is left to the caller's callbacks.
void QXNewWheelModel::ReqConfig(Success<QXNewWheelConfigs> success, Fail fail) {
  auto failed = [fail](const std::string& text) {
    engine::log::Debug(Red("查询新转盘配置失败") + " 返回结果=" + text);
    if (fail) fail(text);
  };
  SDKTool::Start(SDKTool::SendGetRequest(
      QXSDK::FrameConst::ServerHost() + "/api/ad_rebate/wheel_info", std::nullopt,
      [success, failed](const std::string& body) {
        auto envelope = SDKTool::ParseEnvelope(body);
        if (!envelope) return failed(body);
        if (envelope->code != 0) return failed(envelope->msg);
        QXNewWheelConfigs configs;
        if (!engine::json::ReadValue(envelope->data, configs)) return failed("unreadable wheel configuration");
        if (success) success(configs);
      },
      failed));
}

void QXNewWheelModel::ReqFinished(Success<QXNewWheelReward> success, Fail fail) {
  QXSDK::HeaderUtils::ChangeHeader();
  double sentAt = QXSDK::TimeMgr::RealtimeSinceStartup();
  ShowLoading();
  std::weak_ptr<bool> alive = token_;
  // Only the loading state depends on the model being alive. The success and fail callbacks run
  // either way, so callers must guard whatever they capture.
  auto hide = [this, alive] {
    if (alive.lock()) HideLoading();
  };
  // Handles replies that arrived but cannot be used, and reports the time since sending as a
  // failure. A transport error goes straight to fail without this report.
  auto refused = [sentAt, fail](const std::string& msg) {
    QXSDK::SDKReport::TrackAdRebate(QXSDK::TimeMgr::RealtimeSinceStartup() - sentAt, false);
    if (fail) fail(msg);
  };
  SDKTool::Start(SDKTool::SendPostRequest(
      QXSDK::FrameConst::ServerHost() + "/api/ad_rebate/finished", R"({"data":{"gameCode":"new_lucky_wheel"}})",
      [hide, success, refused](const std::string& body) {
        hide();
        auto envelope = SDKTool::ParseEnvelope(body);
        if (!envelope) return refused(body);
        if (envelope->code != 0) return refused(envelope->msg);
        QXNewWheelReward reward;
        if (!engine::json::ReadValue(envelope->data, reward)) return refused("unreadable spin result");
        // The balance is updated before success runs, so the callback already sees the new
        // figures; a spin that added no coins leaves it alone.
        if (reward.addCoin > 0) QXSDK::PlayerInfo::UpdateScore(reward.coin, reward.bonus);
        if (success) success(reward);
      },
      [hide, fail](const std::string& error) {
        hide();
        if (fail) fail(error);
      }));
}

bool QXNewWheelModel::IsTimeToShow() {
  const QXSDK::QXGameSceneConfig& c = *SceneConfig;
  if (c.levelMaxPerDay >= 0 && currentLevel() >= c.levelMaxPerDay) {
    engine::log::Debug(Red(kName) + " 已达到单日可以上限，每日可玩上限次数：" + Red(std::to_string(c.levelMaxPerDay)));
    return false;
  }
  // Attempts stopped by the daily cap are not counted. From zero, with firstTimes 2 and lockTimes
  // 3, attempt 1 is refused, attempt 2 opens and clears _OpenTimes, attempts 3 and 4 are refused,
  // and attempt 5 goes on to the interval test.
  ++_firstOpenTimes;
  ++_OpenTimes;
  if (_firstOpenTimes == c.firstTimes) {
    _OpenTimes = 0;
    return true;
  }
  if (_OpenTimes < c.lockTimes) {
    engine::log::Debug(Red(kName) + " 配置间隔出现时机：" + Red(std::to_string(c.lockTimes)) +
                       " 当前打开次数：" + Red(std::to_string(_OpenTimes)));
    return false;
  }
  if (lastShowTime) {
    double seconds = std::chrono::duration<double>(QXSDK::SDKViewServices::localNow() - *lastShowTime).count();
    // The bound is inclusive: with an interval of 30, exactly 30 seconds is still refused.
    // _OpenTimes is not cleared here, so the next attempt passes the count test again and waits
    // only for the time.
    if (seconds <= c.lockInterval) {
      engine::log::Debug(Red(kName) + " 距离上次出现时间：" + Red(std::to_string(std::llround(seconds))) +
                         " 要求间隔：" + Red(std::to_string(c.lockInterval)));
      return false;
    }
  }
  _OpenTimes = 0;
  return true;
}

// Counts page closes, but none while there is no configuration. With firstInterstitial 1 and
// screenInterstitial 3, close 1 gives an ad and clears _sceneCloseTime, so the next ones come at
// closes 4 and 7. A threshold below 1 turns its condition off.
bool QXNewWheelModel::IsShowInterstitialAd() {
  if (!SceneConfig) return false;
  const QXSDK::QXGameSceneConfig& c = *SceneConfig;
  ++_firstSceneCloseTime;
  ++_sceneCloseTime;
  if ((c.firstInterstitial >= 1 && c.firstInterstitial == _firstSceneCloseTime) ||
      (c.screenInterstitial >= 1 && _sceneCloseTime >= c.screenInterstitial)) {
    _sceneCloseTime = 0;
    return true;
  }
  engine::log::Debug(Red(kName) + " 配置间隔插屏出现时机：" + Red(std::to_string(c.screenInterstitial)) + " " +
                     "当前关闭次数：" + Red(std::to_string(_sceneCloseTime)));
  return false;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
