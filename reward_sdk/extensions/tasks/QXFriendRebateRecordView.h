#pragma once
#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/tasks/FriendRebateRecords.h"
#include "reward_sdk/extensions/tasks/QXPagedList.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The friend rebate's coin history: one row per rebate paid, more pages when a drag ends at the bottom.
// Template references: close (button), RecordItem (row resource with "Time", "Count" and "Type"),
// RecordItemContent (rows; its first child is not a row and stays), ScrollRectControl (the list's bottom hook).
class QXFriendRebateRecordView : public QXExtendsView {
 public:
  FriendRebateRecords _FriendRebateRecord;

  // Asks for the next page unless one is in flight or paging ended.
  void SetNextPage();
  void AddFriendItem(const FriendRebateRecord& record);
  // "friends ads" for an ad rebate, else "friend invited".
  static const char* TypeText(const std::string& operate);
  static void Install();

 protected:
  void Awake() override;

 private:
  void RefreshView();

  engine::Ref<engine::GameObject> content_;
  std::string rowTemplate_;
  // A later page of more than 9 records asks for the next.
  QXPagedList pages_{10};
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
