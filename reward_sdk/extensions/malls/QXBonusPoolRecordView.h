#pragma once
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The withdrawal-record page: one row per cash-out record with its time, amount and transfer state.
// Template references: close (button), RecordItem (the row template, a resource whose children are "Time",
// "Count" and "State"), RecordItemContent (the rows' container; its first child is not a row and stays).
class QXBonusPoolRecordView : public QXExtendsView {
 public:
  QXSDK::QXInvitationAdWithdrawRecord _withdrawRecord;

  // Rebuilds the rows from _withdrawRecord.
  void Refresh();
  // The state text key and colour of a transfer state ("" and white for an unknown one).
  struct State {
    std::string key;
    std::string color;
  };
  static State StateOf(int transferStatus);
  // Makes the page known to templates.
  static void Install();

 protected:
  void Awake() override;
  // The list the page shows when it starts.
  virtual const QXSDK::QXInvitationAdWithdrawRecord* Source() const;
  // Fills a row's columns other than "Time" and "Count" (the transfer state here).
  virtual void FillRow(engine::GameObject& row, const QXSDK::QXInvitationAdWithdrawRecord_beanList& bean);

 private:
  engine::Ref<engine::GameObject> content_;
  std::string rowTemplate_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
