#pragma once
#include <array>
#include <optional>
#include <string>

#include "platform/json/Json.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// The rate prompt's server configuration. A limit of -1 is no limit; an absent one reads as 0, like every absent
// number of a record, so a configuration without limits never opens the prompt.
struct QXRateModel {
  std::string prdId, appleId, title, content, versionLimit;
  int dayLimit = 0;
  int totalLimit = 0;
  int status = 0;
};
PELLORY_JSON_RECORD(QXRateModel, prdId, appleId, title, content, versionLimit, dayLimit, totalLimit, status)

// The in-game rate prompt (common view RateView): shown within the server's version, per-day and total limits
// until the player has rated; four or five stars open the app's store page.
// Template references: btn_close, btn_ok, img_star1..img_star5, titleText, contentText; resources img_star and
// img_star_grey. The stars are bound to OnStartClick(1..5) in the template (field "stars": [paths]).
class QXRateView : public QXCommonView {
 public:
  static constexpr const char* kRatedKey = "qx_rated";
  static constexpr const char* kDayKey = "qx_last_open_rate_day";
  static constexpr const char* kDayCountKey = "qx_rate_open_count";
  static constexpr const char* kTotalKey = "qx_rate_open_total_count";
  // The store host setting (its app-details page is /store/apps/details?id=appleId).
  static constexpr const char* kStoreHostSetting = "rate.storeHost";

  static std::optional<QXRateModel> rateModel;
  static int dayCount, totalCount;

  // Checks the gates in order and opens the prompt when they all pass.
  static void ShowView();
  // Makes the bridge's OpenRateGuide open this view.
  static void Install();
  // Whether the configuration lets this app version prompt ("" lists every version).
  static bool VersionAllowed(const std::string& versionLimit, int versionCode);
  // The store link for the app id (the id percent-encoded); "" without a store host.
  static std::string StoreLink(const std::string& appleId);
  static void Reset();

  engine::Ref<engine::Button> btn_close, btn_ok;
  std::array<engine::Ref<engine::Image>, 5> img_stars;
  engine::SpritePtr img_star, img_star_grey;
  engine::Ref<engine::Text> titleText, contentText;
  int rateStar = 5;

  void CloseView();
  void OnOKClick();
  void OnStartClick(int num);

 protected:
  void Awake() override;

 private:
  static void OnConfig(const std::string& body);
};

}  // namespace Drelmo::Sorvik::QXSDK
