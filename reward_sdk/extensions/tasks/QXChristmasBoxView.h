#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The Christmas reward box: scales in, offers "no thanks" after 3 s, and on a tap pulses and plays the Christmas
// reward (video, rebate, reward pop-up); the rebate's answer closes it. Template references: boxBtn, noThanksBtn,
// boxAni (clip "popupBoxIdle"), image, mask; field Sprites (box pictures, one taken at random).
class QXChristmasBoxView : public QXExtendsView {
 public:
  std::vector<std::string> Sprites;

  void OnBoxClick();
  void OnNoThanksClick();
  // Unless locked: the page goes; the no-thanks button also reports "buttom_click_cancel".
  void CloseView(bool isClickQuit);

  static void Install();
  void ReadFields(const nlohmann::json& fields);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void StopBoxTweens();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
