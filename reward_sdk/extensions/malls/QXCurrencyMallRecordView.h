#pragma once
#include "reward_sdk/extensions/malls/QXBonusPoolRecordView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The currency mall's record page: the withdrawal-record page (time, amount, transfer state) over the list of
// QXCurrencyMallRecordModel.
class QXCurrencyMallRecordView : public QXBonusPoolRecordView {
 public:
  static void Install();

 protected:
  const QXSDK::QXInvitationAdWithdrawRecord* Source() const override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
