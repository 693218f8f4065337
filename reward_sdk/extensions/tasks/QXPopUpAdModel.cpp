/*
 * Picks the app to promote and remembers it for the day. ReqStar first tries the stored choice;
 * when there is none or its app has been installed, it asks for the configuration and Decide runs
 * the walk of Choose over it. Three store keys carry the state: the day, the chosen app as JSON
 * and the product ids shown in the current round. Decide stores a new choice only once its picture
 * is cached, so a failed attempt leaves the stored round as it was.
 */
#include "reward_sdk/extensions/tasks/QXPopUpAdModel.h"

#include <algorithm>
#include <ctime>

#include "frame/resources/LoadUtils.h"
#include "frame/resources/WebUtils.h"
#include "platform/log/Log.h"
#include "platform/net/Url.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Font.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/extensions/tasks/QXPopUpAdView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using engine::json::Json;
using engine::KeyValueStore;

namespace {

void Log(const std::string& text) { engine::log::Debug("<color=#0000FF>互推弹窗</color> " + engine::EscapeRichText(text)); }

bool IsInstalled(const std::string& packageName) { return core::PlatformUtil::GetInstance().IsInstalled(packageName); }

std::optional<QXPopUpAdModel::App> StoredChoice() {
  const std::string text = KeyValueStore::GetString(QXPopUpAdModel::kInfoKey, "");
  if (text.empty()) return std::nullopt;
  // Text that does not parse becomes a null value, fails the object test and counts as no stored
  // choice.
  Json j = engine::json::Parse(text).value_or(Json());
  if (!j.is_object()) {
    Log("stored choice unreadable: " + text);
    return std::nullopt;
  }
  return engine::json::FromJson<QXPopUpAdModel::App>(j);
}

std::vector<std::string> StoredList() {
  std::vector<std::string> list;
  Json j = engine::json::Parse(KeyValueStore::GetString(QXPopUpAdModel::kListKey, "")).value_or(Json());
  if (!j.is_array()) return list;
  for (const Json& e : j)
    if (e.is_string()) list.push_back(e.get<std::string>());
  return list;
}

void Prefetch(const std::string& url, const std::string& prdId) {
  if (url.empty()) return;
  LoadUtils::SetImage(url, nullptr, "", [prdId] { Log("picture of " + prdId + " loaded"); });
}

}  // namespace

QXPopUpAdModel::QXPopUpAdModel() { QXPopUpAdView::Install(); }

void QXPopUpAdModel::Show(ViewListener newListener) {
  ShowFetched(ExtendsSceneType::PopUpAd, ExtendsSceneType::PopUpAd, std::move(newListener));
}

int QXPopUpAdModel::Today() {
  std::time_t t = core::SDKViewServices::Clock::to_time_t(core::SDKViewServices::localNow());
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_yday + 1;
}

QXPopUpAdModel::Walk QXPopUpAdModel::Choose(std::vector<App> apps, const std::vector<std::string>& shown,
                                            const Installed& installed) {
  // The sort is stable, so apps with the same sort value keep their configured order.
  std::stable_sort(apps.begin(), apps.end(), [](const App& a, const App& b) { return a.sort < b.sort; });
  Walk walk;
  std::optional<App> firstFree;
  for (size_t i = 0; i < apps.size(); ++i) {
    const App& app = apps[i];
    if (installed(app.pkgName)) continue;
    walk.prefetch.push_back(app);
    if (!firstFree) firstFree = app;
    if (std::find(shown.begin(), shown.end(), app.prdId) == shown.end()) {
      walk.choice = app;
      // The entry after the choice is added without asking whether it is installed. With A, B and
      // C all free and A in shown, A becomes firstFree, B is the choice, and the pictures of A, B
      // and C are fetched.
      if (i + 1 < apps.size()) walk.prefetch.push_back(apps[i + 1]);
      return walk;
    }
  }
  // Reached when each free app has been shown already; with no free app the choice stays empty.
  walk.choice = firstFree;
  return walk;
}

std::string QXPopUpAdModel::InstallLink(const App& app, const std::string& ownPrdId, const std::string& trackerHost) {
  const std::string& base = app.oneLinkUrl;
  const char* join = base.find('?') == std::string::npos ? "?" : "&";
  // An empty host would be found in any link, so it is ruled out first; otherwise a missing
  // setting would select the tracker form.
  const bool tracker = !trackerHost.empty() && base.find(trackerHost) != std::string::npos;
  return base + join + (tracker ? "utm_source=" : "pid=") + engine::url::Escape(app.mediaSource) +
         (tracker ? "&campaign=" : "&af_c_id=") + engine::url::Escape(ownPrdId);
}

void QXPopUpAdModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  const int today = Today();
  // Only the choice is dropped here. The day is written by Decide along with a new choice, so
  // until one succeeds each request comes through here again.
  if (KeyValueStore::GetInt(kDayKey, 0) != today) KeyValueStore::SetString(kInfoKey, "");
  if (std::optional<App> stored = StoredChoice(); stored && !IsInstalled(stored->pkgName)) {
    popUpAdConfig = std::move(stored);
    return ReqSuccessCallback();
  }
  itemShowList = StoredList();
  // The configuration may arrive after the model is gone. The weak pointer expires with alive_,
  // and is tested before anything is reached through this.
  std::weak_ptr<bool> alive = alive_;
  core::EnterSDKConfigManager::Instance().GetConfig([this, alive, today](const core::QXEnterSdkConfig* config) {
    if (alive.expired()) return;
    if (!config || config->popUpAdVOList.empty()) {
      Log("no apps to promote");
      return ReqFailCallback();
    }
    Decide(config->popUpAdVOList, today);
  });
}

void QXPopUpAdModel::Decide(const std::vector<App>& apps, int today) {
  Walk walk = Choose(apps, itemShowList, IsInstalled);
  for (const App& app : walk.prefetch) Prefetch(app.image, app.prdId);
  if (!walk.choice) {
    Log("every app is installed");
    return ReqFailCallback();
  }
  popUpAdConfig = walk.choice;
  const App& app = *popUpAdConfig;
  // The choice can be in the list only when Choose fell back to the first free app, so the round
  // is over. With A and B both shown, A is chosen again, the list restarts as just A, and B is
  // next.
  if (std::find(itemShowList.begin(), itemShowList.end(), app.prdId) != itemShowList.end()) itemShowList.clear();
  if (app.image.empty() || !WebUtils::isExists(app.image)) {
    Log("the large picture of " + app.prdId + " is not loaded yet");
    // Prefetch has already asked for this picture. Nothing is saved, so a later request walks the
    // apps again from the stored list.
    return ReqFailCallback();
  }
  itemShowList.push_back(app.prdId);
  Json list = itemShowList;
  KeyValueStore::SetString(kListKey, list.dump());
  KeyValueStore::SetString(kInfoKey, engine::json::ToJson(app).dump());
  KeyValueStore::SetInt(kDayKey, today);
  ReqSuccessCallback();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
