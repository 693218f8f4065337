#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The cross-promotion pop-up's model: one app a day from the enter-SDK configuration, skipping installed ones and
// rotating by sort order; the choice is kept for the day once its picture is in the download cache.
class QXPopUpAdModel : public ViewModel<QXPopUpAdModel> {
 public:
  static constexpr const char* kDayKey = "popup_ad_show_day_of_year";
  static constexpr const char* kInfoKey = "popup_ad_show_info";
  static constexpr const char* kListKey = "popup_ad_show_list";

  using App = QXSDK::QXPopUpAdConfig;
  using Installed = std::function<bool(const std::string& packageName)>;

  std::optional<App> popUpAdConfig;
  std::vector<std::string> itemShowList;

  QXPopUpAdModel();
  void Show(ViewListener listener) override;
  // Today's app (the stored one while it stays uninstalled, else a new choice); fails without a free app, without
  // a configuration, or while the new choice's picture is not cached yet (its download has started then).
  void ReqStar(Action success, Action fail) override;

  // The walk over the apps by sort: the first free app whose product id is not in `shown` (else the first free
  // app), and the apps whose pictures to fetch ahead (every free app up to the choice, then the entry after it).
  struct Walk {
    std::optional<App> choice;
    std::vector<App> prefetch;
  };
  static Walk Choose(std::vector<App> apps, const std::vector<std::string>& shown, const Installed& installed);

  // The install link: oneLinkUrl with the media source and this app's product id, percent-encoded, in the
  // tracker form when the link names the tracker host (a setting), else in the one-link form.
  static std::string InstallLink(const App& app, const std::string& ownPrdId, const std::string& trackerHost);
  // Local day of the year (1..366) of the device clock.
  static int Today();

 private:
  void Decide(const std::vector<App>& apps, int today);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
