#pragma once
#include <string>

#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The points mall's record page: one row per cash-out with its time, amount, kind and state (by kind and transfer
// state). Template references: close (button), RecordItem (the row template, children "Time", "Count", "Type",
// "State"), RecordItemContent (the rows' container; its first child is the header and stays).
class QXPointsMallRecordView : public QXExtendsView {
 public:
  QXSDK::QXInvitationAdWithdrawRecord _withdrawRecord;

  // Rebuilds the rows from _withdrawRecord.
  void Refresh();
  // Destroys the page unless it is locked.
  void CloseView();
  static void Install();

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::GameObject> content_;
  std::string rowTemplate_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
