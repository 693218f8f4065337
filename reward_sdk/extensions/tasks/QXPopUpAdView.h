#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The cross-promotion pop-up: the chosen app's large picture, an install button that follows the app's tracking
// link, and a close button that appears after 3 s. Template references: close, open (buttons), img (the picture),
// btn_img (the install button's picture); fields btn_img_en, btn_img_id, btn_img_br (install pictures: default,
// rupiah and real players).
class QXPopUpAdView : public QXExtendsView {
 public:
  static constexpr float kCloseDelay = 3.f;

  engine::Ref<engine::Image> img;
  engine::Ref<engine::Image> btn_img;
  std::string btn_img_en, btn_img_id, btn_img_br;

  // Unless locked: the page goes, "PopupAd_install_click", then the install link through the device's URL rules.
  void OnOpenClick();
  // Unless locked, the page goes.
  void OnClose();
  // The install picture for an account currency (any case): rupiah, real, else the default.
  static const std::string& InstallPicture(const std::string& currency, const std::string& en,
                                           const std::string& id, const std::string& br);

  static void Install();
  void ReadFields(const nlohmann::json& fields);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::GameObject> close_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
