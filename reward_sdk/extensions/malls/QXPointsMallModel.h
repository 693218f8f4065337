#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/malls/QXWithdrawPage.h"
#include "reward_sdk/extensions/tasks/QXNewUserAmount.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The points mall: fetches the page record (commonData), then the new-user envelope's state, then opens the page.
class QXPointsMallModel : public ViewModel<QXPointsMallModel> {
 public:
  static constexpr const char* kShowTimeKey = "points_mall_view_show_time";
  static constexpr const char* kHadNewUserRewardKey = "had_get_new_user_reward";

  QXPointsMallModel();

  // Novice items of the current page that can still be claimed (refilled by the page).
  std::vector<WithdrawItems> newUserWithdrawItems;
  // The envelope offered on the page, its cash in the account currency.
  std::optional<QXNewUserAmount> newUserAmount;
  // The first new_user_envelope withdrawal (from the server, or made locally after a cash-out).
  std::optional<QXSDK::QXInvitationAdWithdrawRecord_beanList> newUserRecord;

  void Show(ViewListener listener) override;
  // Sets the game level, then opens with no listener.
  void Show(int level);
  static void SetGameLevel(int level);
  void ReqStar(Action success, Action fail) override;
  // The page request; finish gets the page or none.
  void ReqAdRebateInfo(std::function<void(const std::optional<QXWithdrawPage>&)> finish);
  // The sign-in request; success only on a code-0 reply.
  void Sign(std::function<void(int, bool)> success);

  int showTime() const;
  void setShowTime(int value);

  const QXWithdrawPage* Page() const { return CommonData<QXWithdrawPage>(); }
  QXWithdrawPage* Page() { return std::any_cast<QXWithdrawPage>(&commonData); }

 private:
  void OnPage();
  void FailListener();
  std::shared_ptr<bool> alive_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
