/*
 * Decides when the offer wall's icon wears its badge and which game the home pop-up promotes.
 * Refresh requests the wall, reloads itemDic from the saved counts, lets ScanEntries merge the new
 * entries into it, then passes the sorted games to ShowHomeView and the outcome to ShowTips.
 * Merged counts stay in memory until Acknowledge saves them, so an untapped badge is found again
 * by the next refresh or run.
 */
#include "reward_sdk/extensions/malls/QXIntegralWallTips.h"

#include <algorithm>
#include <ctime>

#include "frame/resources/LoadUtils.h"
#include "platform/fx/Animation.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/extensions/malls/QXIntegralWallHomeModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using engine::KeyValueStore;
using engine::json::Json;

namespace {

// Added to an index to move a game behind the others while keeping the order within its group: of
// indexes 3 and 5, an installed 3 becomes 1000003 and 5 leads.
constexpr int kLast = 1000000;

// tm_yday starts at 0, so 1 January gives 1. That leaves 0, the default of an unset install day,
// equal to no real day.
int TodayOfYear() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm.tm_yday + 1;
}

// Saved JSON of the expected shape, or empty (logged when it is something else).
Json Saved(const char* key, bool array) {
  std::string text = KeyValueStore::GetString(key, "");
  if (text.empty()) return array ? Json::array() : Json::object();
  auto j = engine::json::Parse(text);
  if (!j || (array ? !j->is_array() : !j->is_object())) {
    engine::log::Error(std::string("offer wall: saved ") + key + " is unreadable; starting afresh");
    return array ? Json::array() : Json::object();
  }
  return *j;
}

}  // namespace

QXIntegralWallTips::Scan QXIntegralWallTips::ScanEntries(const std::vector<QXIntegralEntry>& entries,
                                                         std::map<std::string, int>& itemDic,
                                                         const std::function<bool(const std::string&)>& installed) {
  Scan scan;
  for (const auto& e : entries) {
    const auto* game = std::get_if<QXIntegralItem>(&e);
    if (!game) continue;
    const int count = static_cast<int>(game->tasks.size());
    auto known = itemDic.find(game->prdId);
    // A first sighting and a changed count, up or down, are both news. Games that have left the
    // wall keep their entry.
    if (known == itemDic.end() || known->second != count) {
      itemDic[game->prdId] = count;
      scan.changed = true;
    }
    if (game->homeImage.empty()) continue;
    QXIntegralItem promoted = *game;
    if (game->invitedType != 0 || (installed && installed(game->pkgName))) promoted.index += kLast;
    scan.promotable.push_back(std::move(promoted));
  }
  // Stable, so games with equal indexes keep the wall's order and Pick meets them in the same
  // sequence.
  std::stable_sort(scan.promotable.begin(), scan.promotable.end(),
                   [](const auto& a, const auto& b) { return a.index < b.index; });
  return scan;
}

// With games A, B, C and shown {A}, B is returned and shown becomes {A, B}; once all three are in
// it, A is returned and shown restarts as {A}. The pointer leads into list and is good only as
// long as list is.
const QXIntegralItem* QXIntegralWallTips::Pick(const std::vector<QXIntegralItem>& list, std::vector<std::string>& shown) {
  if (list.empty()) return nullptr;
  for (const auto& g : list)
    if (std::find(shown.begin(), shown.end(), g.prdId) == shown.end()) {
      shown.push_back(g.prdId);
      return &g;
    }
  shown = {list.front().prdId};
  return &list.front();
}

void QXIntegralWallTips::ShowHomeView(const std::vector<QXIntegralItem>& list) {
  auto& home = QXIntegralWallHomeModel::Instance();
  if (home.isShow || list.empty()) return;
  // Raised before the page is asked for, so another refresh ending meanwhile stops at the check
  // above.
  home.isShow = true;
  std::vector<std::string> shown;
  for (const auto& id : Saved(kShowListKey, true))
    if (id.is_string()) shown.push_back(id.get<std::string>());
  const QXIntegralItem* game = Pick(list, shown);
  home.Show(*game, ViewListener{});
  KeyValueStore::SetString(kShowListKey, Json(shown).dump());
}

void QXIntegralWallTips::Refresh(engine::GameObject& iconObject) {
  engine::Ref<engine::GameObject> icon(&iconObject);
  // The reply may arrive after this object is gone; the token expires with it and is tested before
  // any member is touched. The icon can go on its own, hence its separate Ref.
  std::weak_ptr<char> life = life_;
  QXIntegralWallModel::Instance().ReqConfig(
      [this, life, icon](const std::vector<QXIntegralEntry>& entries) {
        if (life.expired()) return;
        // Starting from the saved counts lets news not yet acknowledged be found again, instead of
        // being hidden by an earlier merge.
        itemDic.clear();
        const Json saved = Saved(kConfigKey, false);
        for (const auto& [k, v] : saved.items())
          if (v.is_number_integer()) itemDic[k] = v.get<int>();
        Scan scan = ScanEntries(entries, itemDic, [](const std::string& pkg) {
          return QXSDK::PlatformUtil::GetInstance().IsInstalled(pkg);
        });
        // Joined with the old value, so a scan without news does not put out a badge still waiting
        // for its tap.
        showTips = showTips || scan.changed;
        for (const auto& g : scan.promotable) LoadUtils::SetImage(g.homeImage, nullptr);
        if (TodayOfYear() != KeyValueStore::GetInt("install_day_of_year", 0) && !scan.promotable.empty())
          ShowHomeView(scan.promotable);
        if (engine::GameObject* o = icon.get()) ShowTips(*o);
      },
      [](const std::string&) {});
}

void QXIntegralWallTips::ShowTips(engine::GameObject& icon) {
  if (!showTips) return;
  showTips = !itemDic.empty();
  if (showTips) SetBadge(icon, true);
}

void QXIntegralWallTips::Acknowledge(engine::GameObject& icon) {
  if (!showTips) return;
  showTips = false;
  KeyValueStore::SetString(kConfigKey, Json(itemDic).dump());
  SetBadge(icon, false);
}

void QXIntegralWallTips::SetBadge(engine::GameObject& icon, bool lit) {
  if (engine::GameObject* light = icon.FindDeep("light")) {
    light->SetActive(lit);
    if (auto* clip = light->GetComponent<engine::Animation>()) {
      if (lit)
        clip->Play("light");
      else
        clip->Stop();
    }
  }
  if (engine::GameObject* mark = icon.FindDeep("new")) mark->SetActive(lit);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
