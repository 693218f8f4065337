#pragma once
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/tasks/InviteTaskRecords.h"
#include "reward_sdk/extensions/tasks/QXPagedList.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {
class QXScrollGridCell;
class QXScrollGridVertical;
}  // namespace Drelmo::Sorvik::QXSDK

namespace Drelmo::Sorvik::QXSDKExtends {

// The invite task: the target and its award, the progress toward the next cash-out, and the invited friends on a
// recycling grid that asks for the next page when a drag ends at its bottom.
// Template references: closeBtn, inviteBtn, creditCardBtn, withdraw (buttons), slider, withdrawImg (images),
// inviteTargetText, inviteReward (texts), InviteItem (row resource), InviteItemContent (carries the grid and the
// bottom hook), sprite_withdraw, sprite_withdraw_grey (sprite resources), userIdContent, userIdBg, userId_btn_ok,
// userIdText (the user-id pop-up).
class QXInviteTaskView : public QXExtendsView {
 public:
  static constexpr int pageSize = 10;
  // Position of the row that measures the cells, out of sight.
  static constexpr float kSizingRowPos = 10000;

  YRData_Invite info;
  std::vector<FriendInvited> inviteds;
  bool isCanWithDraw = false;

  void UpdateView(const YRData_Invite& data);
  // Asks for the next page of friends unless one is in flight or paging ended.
  void SetNextPage();
  void ShowUserId(const std::string& userId);
  void CloseUserIdBg();
  void OnWithDraw();
  void OnCreditClick();
  void Invite();
  void CloseView();
  void UpdateScrollGridVertical();

  QXSDK::QXScrollGridVertical* grid() const { return grid_.get(); }
  engine::GameObject* sizingRow() const { return sizingRow_.get(); }
  const QXPagedList& pages() const { return pages_; }
  static void Install();

 protected:
  void Awake() override;

 private:
  void PrepareGrid();
  void UpdateInviteInfo();
  void OnCellUpdate(QXSDK::QXScrollGridCell& cell);

  engine::Ref<engine::Button> closeBtn_, creditCardBtn_;
  engine::Ref<engine::Image> slider_, withdrawImg_;
  engine::Ref<engine::Text> inviteTargetText_, inviteReward_, userIdText_;
  engine::Ref<engine::GameObject> userIdContent_, userIdBg_, sizingRow_;
  engine::Ref<QXSDK::QXScrollGridVertical> grid_;
  std::string rowTemplate_, spriteWithdraw_, spriteWithdrawGrey_;
  engine::Vec2 cellSize_{0, 0};
  QXPagedList pages_{pageSize};
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
