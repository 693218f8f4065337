#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Routine.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/malls/QXNewWheelRecords.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace engine {
class Animation;
class BoxCollider2D;
class Button;
class Image;
class Text;
}  // namespace engine

class ButtonCustom;

namespace Drelmo::Sorvik::QXSDKExtends {

class QXNewWheelItem;

// The new wheel's page: one slice per configuration entry; a spin (a rewarded video, or free for the first-run
// guide and for QXNewWheelModel::Play) asks the server for the prize, turns the wheel to it, and 1.1 s after it
// stops hands the coins or the cash to the reward pop-up. Template references: backBtn, playBtn, videoObj,
// itemParent (the turning wheel), textParent, pointer (collider), light (rim light with the clip "light"),
// recordBtn, isAdTips, currentText, withdrawRecordGuideHand, cashOutBtn with cashOutText; field itemOri (the
// slice template).
// A cash prize the server still holds for the player (a cash-out that failed, was left or was cut short by a
// restart) is offered by cashOutBtn: the option list's new_lucky_wheel amount, read when the page opens and
// whenever a cash-out that the page started has ended.
class QXNewWheelView : public QXExtendsView {
 public:
  engine::Ref<engine::Button> backBtn, recordBtn;
  engine::Ref<ButtonCustom> playBtn;
  engine::Ref<engine::GameObject> videoObj, itemParent, textParent, isAdTips, withdrawRecordGuideHand;
  engine::Ref<engine::BoxCollider2D> pointer;
  engine::Ref<engine::Image> light;
  engine::Ref<engine::Text> currentText, cashOutText;
  engine::Ref<engine::Button> cashOutBtn;
  std::string itemOri;
  std::vector<engine::Ref<QXNewWheelItem>> items;
  bool isHideAds = false;
  int playTimes = 0;
  int levelMaxPerRound = -1;
  std::optional<QXSDK::QXInvitationAdWithdrawRecord> _withdrawRecord;

  void PlayClick();
  void GameStart();
  void Play(const QXNewWheelReward& rewardInfo);
  void Layout();
  void UpdateBtn();
  void CheckShowRecordGuide();
  void OnRecordClick();
  void CloseView(bool isClick);
  // Asks the option list for the cash the server holds for the wheel and shows cashOutBtn when there is some.
  void RefreshHeldPrize();
  // Cashes the held prize out (the reward pop-up's road: QXWithdrawView::ShowView).
  void OnCashOutClick();
  // The cash-out the page started (from a prize or cashOutBtn) while it is under way.
  std::shared_ptr<QXSDK::QXWithdrawInfo> cashing;

  // The payout, run on the SDK host object so that it completes when the page is gone: 1.1 s later the pop-up,
  // the reports and the day's count; the page's own steps only while `page` still reads as present.
  static engine::Routine GameEnd(engine::Ref<QXNewWheelView> page, QXNewWheelInfo info, QXNewWheelReward rewardInfo);

  // The cash request of a new_lucky_wheel prize (id 1, "Paypal"), which the reward pop-up cashes out on close.
  static std::shared_ptr<QXSDK::QXWithdrawInfo> CashRequest(double amount, int id = 1);

  void ReadFields(const nlohmann::json& fields);
  // The configuration's id as text (the "configId" of the page's reports).
  static std::string ConfigId();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ClearSegments();
  // The first-run guide; true when it opened (the first spin is then free).
  bool OpenGuide();
  // The withdrawal-record page of new_lucky_wheel, with the records at hand when there are some.
  void OpenRecordPage(std::optional<QXSDK::QXInvitationAdWithdrawRecord> records);
  void Unlock() { isLockView = false; }
  void ShowHeld();
  bool closed_ = false;
  std::optional<QXSDK::WithdrawAmount> held_;
};

// Registers the wheel page, its slice and its guide with the templates.
void InstallNewWheelViews();

}  // namespace Drelmo::Sorvik::QXSDKExtends
