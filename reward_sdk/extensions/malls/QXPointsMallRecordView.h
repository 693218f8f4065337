#pragma once
#include "reward_sdk/extensions/malls/QXBonusPoolRecordView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The points mall's record page: the withdrawal-record page with a "Type" column (gift card, goods or cash) and
// the state by kind and transfer state. Its list comes from QXPointsMallRecordModel.
class QXPointsMallRecordView : public QXBonusPoolRecordView {
 public:
  static void Install();

 protected:
  void Awake() override;
  const QXSDK::QXInvitationAdWithdrawRecord* Source() const override;
  void FillRow(engine::GameObject& row, const QXSDK::QXInvitationAdWithdrawRecord_beanList& bean) override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
