#pragma once
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/tasks/FriendRebateRecords.h"
#include "reward_sdk/extensions/tasks/QXPagedList.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The friend rebate's leaderboard: friends by ads watched, trophies on the first three. While the list is at the
// bottom it asks for more once a second, up to 50 rows; an empty or failed page is asked again, never skipped.
// Template references: closeBtn (button), item (row resource with "Trophy1", "Trophy2", "Trophy3", "Index",
// "UseId", "AdsCount"), itemParent (rows), scroll (the ScrollRect); texts "Root/Bg0/TitleBg/Title",
// "Root/Bg1/Rank", "Root/Bg1/AdsTotal".
class QXFriendRebateRankView : public QXExtendsView {
 public:
  static constexpr int kMaxRows = 50;
  static constexpr double kAskSeconds = 1;

  std::vector<InvitedTotalAds> inviteInfo;
  int pageSize = 20;

  // Draws the rows from `from` on.
  void Page(size_t from);
  // Fills one row: a trophy for the first three, else its rank.
  static void SetData(engine::GameObject* row, const InvitedTotalAds& data, size_t index);
  void CloseView();
  // Whether another page is due now (a frame's check, without asking).
  bool Due(double now) const;

  static void Install();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void AskNext();

  engine::Ref<engine::GameObject> itemParent_;
  engine::Ref<engine::ScrollRect> scroll_;
  std::string rowTemplate_;
  double lastTimer_ = 0;
  QXPagedList pages_{20, false};
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
