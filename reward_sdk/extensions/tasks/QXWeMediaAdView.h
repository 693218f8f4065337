#pragma once
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The partner media pop-up: the operator's banner and a button to its link. Template references: close, open
// (buttons), img (the banner).
class QXWeMediaAdView : public QXExtendsView {
 public:
  engine::Ref<engine::Image> img;

  // Unless locked: the page goes, "WeMedia_click", then the link through the device's URL rules.
  void OnOpenClick();
  // Unless locked, the page goes.
  void OnClose();
  static void Install();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
