#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDK {

// The remote client configuration (game code "client_json"), mapped by field name.
enum class QXOtherItemType { OkSpin = 0, Quillet = 1 };

// Polymorphic so that a banner record reads as the OKSpin or Quillet record it is.
struct BannerItem {
  virtual ~BannerItem() = default;
  QXOtherItemType type = QXOtherItemType::OkSpin;  // set locally, never read from the configuration
  std::vector<std::string> images;
  std::int32_t time = 0;
};

struct Quillet : BannerItem {
  std::string url;
};
PELLORY_JSON_RECORD(Quillet, images, time, url)

struct OKSpinPlacement {
  std::string Placement;
  std::int32_t isShow = 0;
  std::int32_t isApi = 0;
  std::vector<std::string> images;
  std::int32_t time = 0;
  std::string image;
  std::int32_t index = 0;
};
PELLORY_JSON_RECORD(OKSpinPlacement, Placement, isShow, isApi, images, time, image, index)

struct OKSpin : BannerItem {
  std::string AppKey;
  std::optional<OKSpinPlacement> home;
  std::optional<OKSpinPlacement> offerwall;
};
PELLORY_JSON_RECORD(OKSpin, images, time, AppKey, home, offerwall)

struct Pivra {
  std::string OKSpinPlacement;
  std::string ClickURL;
  std::int32_t FloatBoxFirstInterstitial = 0;
  std::int32_t FloatBoxInterstitial = 0;
  std::int32_t BubbleBoxFirstInterstitial = 0;
  std::int32_t BubbleBoxInterstitial = 0;
};
PELLORY_JSON_RECORD(Pivra, OKSpinPlacement, ClickURL, FloatBoxFirstInterstitial, FloatBoxInterstitial,
                    BubbleBoxFirstInterstitial, BubbleBoxInterstitial)

struct WeMedia {
  std::string ShowURL;
  std::string ClickURL;
};
PELLORY_JSON_RECORD(WeMedia, ShowURL, ClickURL)

struct ConfigModel {
  std::optional<struct Quillet> Quillet;
  std::optional<struct OKSpin> OKSpin;
  std::optional<struct Pivra> Pivra;
  std::optional<struct WeMedia> WeMedia;
};
PELLORY_JSON_RECORD(ConfigModel, Quillet, OKSpin, Pivra, WeMedia)

// A record that nothing fills or reads.
struct OKSpinConfig {
  std::string OKSpinAppKey;
  std::string OKSpinPlacement;
};

}  // namespace Drelmo::Sorvik::QXSDK
