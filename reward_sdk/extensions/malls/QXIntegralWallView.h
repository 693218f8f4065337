#pragma once
#include <string>

#include "platform/scene/Routine.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/malls/QXIntegralWallConfig.h"

namespace Drelmo::Sorvik::QXSDKExtends {

class QXIntegralWallItem;

// The offer wall page: a card per entry of the model's ordered entries below a first, fixed child of the card
// container, the cash block in cash mode, and a reload when the player comes back from another app. Template
// references: closeBtn, helpBtn, withdrawBtn, GameItem and OKSpinItem (card templates), GameItemContent,
// ScrollRect, WithdrawObj, CanWithdrawTxt, TotalWithdrawTxt, takeText.
class QXIntegralWallView : public QXExtendsView {
 public:
  static void Install();

  engine::Ref<engine::Button> closeBtn, helpBtn, withdrawBtn;
  std::string GameItem, OKSpinItem;
  engine::Ref<engine::GameObject> GameItemContent, WithdrawObj;
  engine::Ref<engine::ScrollRect> ScrollRect;
  engine::Vec2 normalizedPosition{0, 1};
  engine::Ref<QXIntegralWallItem> targetItem;
  engine::Ref<engine::Text> CanWithdrawTxt, TotalWithdrawTxt, takeText;
  std::string color1 = "#EC6F2B", color2 = "#616161";
  bool isLeave = false;
  bool watchAd = false;
  // A claim runs (its video or its request): further claim taps are ignored.
  bool claiming = false;

  // Builds (false) or rebuilds (true) the cards position by position: a card of the same kind is reused (an
  // OKSpin card kept as it is), from the first mismatch on the old cards go and new ones are made.
  void UpdateGames(bool isUpdate);
  void UpdateWithdrawInfo();
  void CheckWithdrawBtn();
  // A cash claim's amount flies from the claim button to the cash block, which then shows allCoin.
  void UpdateWithdrawText(double addCoin, double allCoin);
  void RefreshTaskItemContent();
  void SnapTo(QXIntegralWallItem& card);
  // The reload after a failed claim or a return to the app: the wall request, then the cards rebuilt.
  void Reload();
  // A rewarded video that ended without reward leaves the page: watchAd is cleared once the app is back.
  void VideoMissed();

  // The cash block's withdraw button is open from the minimum on.
  static bool CanWithdraw(const QXIntegralWallConfig& config) { return config.amount >= config.minAmount; }

 protected:
  void Awake() override;
  void OnApplicationFocus(bool focused) override;

 private:
  engine::Routine RefreshLater();
  void OtherClick(const QXOtherItem& entry);
  engine::GameObject* MakeOtherCard(const QXOtherItem& entry);
  bool videoMissed_ = false;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
