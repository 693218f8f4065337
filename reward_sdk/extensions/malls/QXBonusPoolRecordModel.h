#pragma once
#include <vector>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The withdrawal-record page's model: commonData is the QXInvitationAdWithdrawRecord shown. The bonus pool opens
// it behind its switch (BonusPoolRecord); the new wheel, the old-user invitation and the daily bonus open the
// DailyBonusRecord page with their own codes.
class QXBonusPoolRecordModel : public ViewModel<QXBonusPoolRecordModel> {
 public:
  QXBonusPoolRecordModel();

  // Behind the bonus_pool switch: the records of bonus_pool, then the BonusPoolRecord page.
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
  // No switch: the records of one code on the DailyBonusRecord page; nothing while that page is shown (the
  // stored listener, if any, hears OnFail("")).
  void Show(QXSDK::QXWithdrawType code);
  // No switch: the list at hand on the DailyBonusRecord page.
  void Show(const QXSDK::QXInvitationAdWithdrawRecord& list);
  // Behind the daily_bonus switch: new_user_envelope and daily_bonus together, newest first.
  void ShowDailyBonus();

 private:
  void FetchRecords(const std::vector<QXSDK::QXWithdrawType>& codes, Action success, Action fail);
  void FailStored();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
