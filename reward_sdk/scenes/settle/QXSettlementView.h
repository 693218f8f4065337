#pragma once
#include <chrono>

#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// The settlement screen: the award the settlement model holds and the balance after it, with a double by
// rewarded video while the award may be doubled. Its close runs the model's close callback.
// Template references: root, getBtn (ButtonCustom), getLayout, playIcon, doubleIcon, awardLayout, awardIcon,
// awardTxt, balanceLayout, balanceIcon, balanceTxt, closeBtn.
class QXSettlementView : public QXView {
 public:
  static constexpr const char* kDayLimitMsg = "202104";

  engine::Ref<engine::GameObject> root, getLayout, playIcon, doubleIcon, awardLayout, balanceLayout;
  engine::Ref<engine::Button> getBtn, closeBtn;
  engine::Ref<engine::Image> awardIcon, balanceIcon;
  engine::Ref<engine::Text> awardTxt, balanceTxt;

  void Layout(bool success);
  void UpdatePlayBtn(bool isPlay, bool success);
  void GetAward();
  void CloseView();
  void DestroySelf();
  void DoubleReqSuccess();
  void DoubleReqFail();

 protected:
  void Awake() override;

 private:
  void RequestDouble();
};

}  // namespace Drelmo::Sorvik::QXSDK
