/*
 * Plays ads through PlatformUtil and keeps the banner and the native ad in step with the pages
 * that ask for them. The static calls share one State, while each Play has its own PlayState.
 * Results arrive as text, are parsed into adCallbackType and run the caller's matching action. For
 * the native ad, ShowNative and HideNative keep a stack of canvas names. NativeCoverCheck compares
 * its top with the page at the screen centre and calls them with an empty entrance, which shows or
 * hides without changing the stack.
 */
#include "reward_sdk/core/ads/AdModel.h"

#include <algorithm>
#include <memory>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scheduler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "reward_sdk/core/ads/SDKViewSeam.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/LoginConfig.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

// Indexed by the value of adCallbackType, so the order must follow the enum: "close" is entry 2.
// Parsing needs an exact match, case included.
constexpr const char* kCallbackNames[] = {"loadShow", "loadFail",     "close",       "click",  "willShow",
                                          "willShowFail", "playFinish", "rewardFinish", "adLimit"};

// Ignored by both ShowBanner and HideBanner; filtering in only one would upset the count.
const std::vector<std::string> kBannerFilter = {"Log", "Loading", "FloatBox", "BubbleBox", "AdLoad"};
const std::vector<std::string> kNativeFilter = {"LogView", "QXLoadingView", "QXAdLoadView"};

bool Contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

struct State {
  bool isReward = false;
  int showBannerCount = 0;
  std::vector<std::string> CurrentNativeEntrances;
  std::string CurrentTopEntrance;
  // Insertion-ordered: the last element is the most recently added entrance.
  std::vector<std::pair<std::string, std::function<void(bool)>>> CurrentNativeActions;
  std::optional<bool> isShowNative;
  std::optional<engine::Vec2> centre;
};

State& S() {
  static State state;
  return state;
}

// The name of the page at the screen centre ("" for none or a page that never covers the native ad).
std::string CentreName() {
  State& s = S();
  if (!s.centre) s.centre = engine::Vec2{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  engine::Engine* e = engine::Engine::TryCurrent();
  if (!e) return "";
  for (const engine::RaycastResult& hit : engine::ui::RaycastAll(e->world(), *s.centre)) {
    if (!hit.module || !hit.module->gameObject()) continue;
    const std::string& name = hit.module->gameObject()->name();
    // These two are looked through, so the page beneath still counts, whereas a page in
    // kNativeFilter ends the search with an empty name.
    if (name == "QXBubbleBoxView" || name == "QXFloatBoxView") continue;
    return Contains(kNativeFilter, name) ? "" : name;
  }
  return "";
}

}  // namespace

std::string AdTypeName(AdType type) {
  switch (type) {
    case AdType::reward: return "reward";
    case AdType::Interstitial: return "Interstitial";
    case AdType::reward2: return "reward2";
  }
  return std::to_string(static_cast<int>(type));
}

std::string BannerTypeName(BannerType type) {
  switch (type) {
    case BannerType::size_32050: return "size_32050";
    case BannerType::size_32090: return "size_32090";
    case BannerType::size_30050: return "size_30050";
    case BannerType::size_smart: return "size_smart";
  }
  return std::to_string(static_cast<int>(type));
}

const char* AdCallbackTypeName(adCallbackType type) { return kCallbackNames[static_cast<int>(type)]; }

std::optional<adCallbackType> ParseAdCallbackType(const std::string& text) {
  for (int i = 0; i < static_cast<int>(std::size(kCallbackNames)); ++i)
    if (text == kCallbackNames[i]) return static_cast<adCallbackType>(i);
  return std::nullopt;
}

// Ads already started hold their own PlayState, so their actions can still run.
void AdModel::Reset() { S() = State{}; }

int AdModel::showBannerCount() { return S().showBannerCount; }
const std::string& AdModel::CurrentTopEntrance() { return S().CurrentTopEntrance; }
const std::vector<std::string>& AdModel::CurrentNativeEntrances() { return S().CurrentNativeEntrances; }

bool AdModel::IsShowNative() {
  State& s = S();
  // Cached after the first use. A missing topOnConfig or an empty nativeUnitId turns native ads
  // off until Reset.
  if (!s.isShowNative) {
    auto topOn = LoginConfig::Current().topOnConfig;
    s.isShowNative = topOn && !topOn->nativeUnitId.empty();
  }
  return *s.isShowNative;
}

namespace {
// One play's own state: the caller's actions, whether a reward came, and a "close" held for it.
struct PlayState {
  AdModel::Actions actions;
  bool rewarded = false;
  bool closeHeld = false;
  engine::Scheduler::TimerId closeTimer = 0;

  void Run(adCallbackType type) {
    auto it = actions.find(type);
    if (it == actions.end()) return;
    // Moved out and erased before the call, so a repeated result finds nothing, even if the action
    // leads back into Run.
    std::function<void()> action = std::move(it->second);
    actions.erase(it);
    if (action) action();
  }
  void ReleaseClose() {
    if (!closeHeld) return;
    // Cleared before Run, so a nested call does nothing. The timer callback zeroes closeTimer
    // beforehand, since a timer that has fired needs no Cancel.
    closeHeld = false;
    if (closeTimer) engine::Scheduler::Current().Cancel(closeTimer);
    closeTimer = 0;
    Run(adCallbackType::close);
  }
};
}  // namespace

void AdModel::Play(const std::string& adPlacement, AdType adType, BannerType bannerType, Actions callbacks) {
  engine::log::Debug("广告播放调用-> adPlacement = " + adPlacement + ", adType = " + AdTypeName(adType));
  S().isReward = false;
  SDKViewSeam::Show(SceneType::AdLoad);
  // Shared by the result callback and the close timer, which both need it after Play has returned.
  auto play = std::make_shared<PlayState>();
  play->actions = std::move(callbacks);
  PlatformUtil::GetInstance().PlayAd(
      adPlacement, std::to_string(static_cast<int>(adType)), BannerTypeName(bannerType),
      [adType, play](const std::string& result) {
        SDKViewSeam::Hide(SceneType::AdLoad);
        std::optional<adCallbackType> type = ParseAdCallbackType(result);
        if (!type) {
          engine::log::Error("unknown ad result from the Android layer: " + result);
          return;
        }
        bool rewarded = adType == AdType::reward || adType == AdType::reward2;
        if (*type == adCallbackType::adLimit && rewarded) {
          engine::log::Debug("广告达到今日上限");
          SDKViewSeam::Show(SceneType::AdLimit);
        }
        const bool reward = *type == adCallbackType::playFinish || *type == adCallbackType::rewardFinish;
        // When playFinish and rewardFinish both arrive for one ad, only the first counts: ad_num
        // grows by 1, not 2.
        if (reward && !S().isReward) {
          S().isReward = true;
          PlayerInfo::AddNewcomerWelfareData(PlayerInfo::NewcomerWelfareTaskType::ad_num, 1);
        }
        if (reward) play->rewarded = true;
        // A rewarded video's "close" before its reward (networks differ in this order) waits for the reward
        // for the grace time, so that callers always hear the reward first; without one it runs then.
        if (*type == adCallbackType::close && rewarded && !play->rewarded) {
          // Without an engine there is nothing to time the wait, so the close falls through and
          // runs now. A second close while one is held is dropped.
          engine::Engine* e = engine::Engine::TryCurrent();
          if (play->closeHeld) return;
          if (e) {
            play->closeHeld = true;
            play->closeTimer = engine::Scheduler::Current().After(
                PlatformUtil::AdRewardGraceSeconds(),
                [play] {
                  play->closeTimer = 0;
                  play->ReleaseClose();
                },
                false);
            return;
          }
        }
        // The reward's action comes before the held close: close, then rewardFinish within the
        // grace time, reaches the caller as rewardFinish, close. If the time runs out first, a
        // later reward still runs its own action.
        play->Run(*type);
        if (reward) play->ReleaseClose();
      });
}

void AdModel::ShowBanner(const std::string& entrance) {
  if (Contains(kBannerFilter, entrance)) return;
  State& s = S();
  // The count never rises above 1 but can fall below 0. From -1, one call only gets back to 0 and
  // shows nothing; the next reaches 1 and shows the banner.
  if (s.showBannerCount <= 0) ++s.showBannerCount;
  if (s.showBannerCount >= 1) PlatformUtil::GetInstance().ShowBanner();
}

void AdModel::HideBanner(const std::string& entrance) {
  if (Contains(kBannerFilter, entrance)) return;
  --S().showBannerCount;
  PlatformUtil::GetInstance().HideBanner();
}

void AdModel::ShowNative(const std::string& entrance, const engine::GraphicRaycaster* raycaster,
                         std::function<void(bool)> isShow) {
  if (!IsShowNative()) return;
  State& s = S();
  // Without a raycaster the last known canvas name stands for the page.
  if (raycaster && raycaster->gameObject()) s.CurrentTopEntrance = raycaster->gameObject()->name();
  std::function<void(bool)> action;
  if (!entrance.empty()) {
    engine::log::Debug("Native 广告主动展示：" + entrance + ", canvas:" + s.CurrentTopEntrance);
    s.CurrentNativeEntrances.push_back(s.CurrentTopEntrance);
    auto known = std::find_if(s.CurrentNativeActions.begin(), s.CurrentNativeActions.end(),
                              [&](const auto& e) { return e.first == entrance; });
    // A known entrance keeps its first action for later returns, while this call reports to the
    // isShow given now.
    if (known == s.CurrentNativeActions.end()) s.CurrentNativeActions.emplace_back(entrance, isShow);
    action = isShow;
  } else {
    engine::log::Debug("Native 广告展示：遮挡消失, canvas:" + s.CurrentTopEntrance);
    if (!s.CurrentNativeActions.empty()) action = s.CurrentNativeActions.back().second;
  }
  bool shown = PlatformUtil::GetInstance().ShowNativeAd(entrance);
  if (action) action(shown);
}

void AdModel::HideNative(const std::string& entrance) {
  State& s = S();
  if (s.CurrentNativeEntrances.empty()) return;
  if (entrance.empty()) {
    engine::log::Debug("Native 广告隐藏：被遮挡, canvas:" + s.CurrentTopEntrance);
    // Merely covered: the stack and the actions stay, so NativeCoverCheck can bring the ad back.
    PlatformUtil::GetInstance().HideNativeAd(false);
    return;
  }
  engine::log::Debug("Native 广告主动隐藏：" + entrance + " , canvas:" + s.CurrentTopEntrance);
  std::erase_if(s.CurrentNativeActions, [&](const auto& e) { return e.first == entrance; });
  // Removes the newest page whatever the entrance is, so pages must hide in the reverse order of
  // showing.
  s.CurrentNativeEntrances.pop_back();
  s.CurrentTopEntrance = s.CurrentNativeEntrances.empty() ? "" : s.CurrentNativeEntrances.back();
  PlatformUtil::GetInstance().HideNativeAd(true);
}

void AdModel::NativeCoverCheck() {
  State& s = S();
  if (s.CurrentNativeEntrances.empty()) return;
  std::string centre = CentreName();
  // Acts only on a change, not every frame. With PageA on the stack, a page Dlg at the centre
  // hides the ad; once Dlg is gone the centre is PageA, equal to the stack's top, and the ad
  // returns.
  if (centre == s.CurrentTopEntrance) return;
  s.CurrentTopEntrance = centre;
  if (centre == s.CurrentNativeEntrances.back())
    ShowNative("", nullptr, nullptr);
  else
    HideNative("");
}

}  // namespace Drelmo::Sorvik::QXSDK
