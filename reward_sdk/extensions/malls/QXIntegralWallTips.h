#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/malls/QXIntegralWallConfig.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The offer-wall icon's "new" badge and its once-per-run home pop-up. The badge lights while a game is new to
// the player or its number of tasks changed since the last tap on the lit icon; the pop-up promotes the next
// game of a saved rotation (installed or invited games last), never on the install day.
class QXIntegralWallTips {
 public:
  static constexpr const char* kConfigKey = "integral_wall_config";
  static constexpr const char* kShowListKey = "integral_wall_show_list";

  std::map<std::string, int> itemDic;  // prdId -> task count as last acknowledged
  bool showTips = false;

  struct Scan {
    bool changed = false;                   // a game is new or its task count changed
    std::vector<QXIntegralItem> promotable; // games with a homeImage, sorted by index (installed/invited last)
  };
  // Merges the wall's games into itemDic; installed(pkgName) tells an installed partner app.
  static Scan ScanEntries(const std::vector<QXIntegralEntry>& entries, std::map<std::string, int>& itemDic,
                          const std::function<bool(const std::string&)>& installed);
  // The game to promote: the first of the list not in shown (appended to it); when every one was shown, the
  // first of the list, and shown restarts with it alone. None for an empty list.
  static const QXIntegralItem* Pick(const std::vector<QXIntegralItem>& list, std::vector<std::string>& shown);

  // The icon's refresh: the wall request without overlay; on success the badge and, off the install day, the
  // home pop-up. A failure changes nothing.
  void Refresh(engine::GameObject& icon);
  // A tap on the icon: a lit badge saves the acknowledged counts and goes dark.
  void Acknowledge(engine::GameObject& icon);
  // Opens the home pop-up once per run for the next game of the rotation.
  static void ShowHomeView(const std::vector<QXIntegralItem>& list);
  // Lights the badge (the "light" glow and the "new" mark) when showTips holds and some game is known.
  void ShowTips(engine::GameObject& icon);
  static void SetBadge(engine::GameObject& icon, bool lit);

 private:
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
