#pragma once
#include <memory>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The points mall's withdrawal records (ad_rebate and new_user_envelope, newest first); commonData holds the list.
class QXPointsMallRecordModel : public ViewModel<QXPointsMallRecordModel> {
 public:
  QXPointsMallRecordModel();

  // Fetches the records with the loading overlay, then opens the page.
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
  // Opens the page at once with a list at hand.
  void Show(const QXSDK::QXInvitationAdWithdrawRecord& record, ViewListener listener);

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
