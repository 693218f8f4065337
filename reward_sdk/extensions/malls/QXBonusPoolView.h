#pragma once
#include <optional>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/malls/QXAdRebateCoinInfo.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The bonus pool page: yesterday's bonus (withdrawable today) and today's (for tomorrow), with withdraw, tips,
// rule and record buttons. Template references: closeBtn, helpBtn, withdrawBtn, tipBtn, recordBtn (buttons);
// todayCoin, todayAmount, tomorrowCoin, tomorrowAmount (texts).
class QXBonusPoolView : public QXExtendsView {
 public:
  engine::Ref<engine::Button> closeBtn, helpBtn, withdrawBtn, tipBtn, recordBtn;
  engine::Ref<engine::Text> todayCoin, todayAmount, tomorrowCoin, tomorrowAmount;
  QXAdRebateCoinInfo _adRebateCoinInfo;
  bool isCanWithdraw = false;

  void OnCloseClick();
  void OnWithdrawClick();
  void OnHelpClick();
  void OnRecordClick();
  void OnTipsClick();
  // Makes the pool page and its rule page known to templates.
  static void Install();

 protected:
  void Awake() override;

 private:
  void ShowTaken();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
