#pragma once
#include <memory>

#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusRecords.h"
#include "reward_sdk/scenes/QXGuideView_ButtonClick.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The daily-bonus page: the player's total, rank and the masked top three; the new-user envelope block first
// while it is offered (cash-out or coin conversion), then the bonus blocks with today's cash-out. It shows the
// configuration it was opened with and changes it after each claim, telling the icon through the model's
// infoSyncListener. Template references: the fields below by name, otherRankText0..2.
class QXDailyBonusView : public QXExtendsView {
 public:
  engine::Ref<engine::GameObject> bonusObj;
  engine::Ref<engine::Button> noThanksBtn, recordBtn, withdrawBtn;
  engine::Ref<engine::Text> totalBonus, rankText, todayBonusText;
  engine::Ref<engine::Text> otherRankText[3];
  QXDailyBonusConfigModel configModel;
  engine::Ref<engine::GameObject> bonusRewardObj;
  engine::Ref<engine::Text> bonusAmountText;
  engine::Ref<engine::Button> bonusCloseBtn, bonusWithdrawBtn;
  engine::Ref<engine::GameObject> noviceObj;
  engine::Ref<engine::Text> amountText;
  engine::Ref<engine::GameObject> light;
  engine::Ref<engine::Button> noNoviceThanksBtn, noviceWithdrawBtn;
  // The envelope block was shown on this page.
  bool isNoviceShow = false;

  void FlushUI(const QXDailyBonusConfigModel& config);
  void NoviceStart();
  void BonusRewardStart();
  // Today's bonus: the cash-out when allowed, else a toast.
  void OnWithdrawClick();
  void OnRecordClick();
  void OnNoviceWithdrawClick();
  // The envelope: coins converted or cash cashed out.
  void Withdraw();
  void OnNoThanksBtnClick();
  void CloseView(bool isClickQuit);

  static void Install();

 protected:
  void Awake() override;

 private:
  // Points the hand at the button (not forced), closing the hand this page showed before.
  void PointAt(engine::Button* button);
  void CloseHand();
  engine::Ref<QXSDK::QXGuideView_ButtonClick> hand_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
