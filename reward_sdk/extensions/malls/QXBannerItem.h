#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/remote/ConfigModel.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/BannerCarousel.h"

class GifImage;

namespace Drelmo::Sorvik::QXSDKExtends {

// The home screen's banner: the client configuration's "other" entry (the OKSpin home placement or a Quillet
// link) as a two-slide carousel of its pictures, still or animated. Children: "item0" and "item1" (the slides,
// each with "banner" and "banner_gif"); the button on this object opens the entry.
class QXBannerItem : public engine::Component {
 public:
  struct Slide {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Image> banner;
    engine::Ref<engine::Image> bannerGif;
  };

  // The banner last created; the client configuration and the Android layer's ready message activate it.
  static engine::Ref<QXBannerItem> Instance;

  std::shared_ptr<QXSDK::BannerItem> bannerItem;
  std::array<Slide, 2> items;

  static void Install();
  // Shows the banner again (it reads the configuration when enabled).
  static void Activate();

  void UpdateItem(std::shared_ptr<QXSDK::BannerItem> item);
  void SetImage(int slide, const std::string& url);
  int showCount() const { return carousel_.showCount(); }
  const BannerCarousel& carousel() const { return carousel_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Apply(const std::vector<BannerCarousel::Effect>& effects);
  void PlaceSlides();
  void Click();
  SDKExtendsReport::Values ReportValues() const;

  BannerCarousel carousel_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
