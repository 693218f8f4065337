#pragma once
#include <functional>
#include <string>
#include <vector>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/tasks/FriendRebateRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The friend rebate's main page model: commonData is the first page's FriendRebate (the period's values).
class QXFriendRebateModel : public ViewModel<QXFriendRebateModel> {
 public:
  static constexpr int kPageSize = 10;
  using Fail = std::function<void(const std::string&)>;

  bool isLoading = true;
  int pageNum = 1;
  int pageSize = kPageSize;

  QXFriendRebateModel() { sceneType = ExtendsSceneType::FriendRebate; }
  // Behind the invitation_ad_rebate switch: always page 1 of 10, then the page.
  void Show(ViewListener listener) override;
  void ShowWithLoading(ViewListener listener);
  void ShowWithoutLoading(ViewListener listener);
  // coin_start at pageNum with the loading view; commonData = the reply.
  void ReqStar(Action success, Action fail) override;
  // One later page of friends; commonData is left alone.
  void ReqPage(int page, std::function<void(FriendRebate)> success, Fail fail);
  // coinType "friend_ad" or "friend_invite".
  void ReqClaim(const std::string& coinType, std::function<void(FriendClaim)> success, Fail fail);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The leaderboard's model: commonData is the list of InvitedTotalAds. It checks no switch.
class QXFriendRebateRankModel : public ViewModel<QXFriendRebateRankModel> {
 public:
  static constexpr int kPageSize = 20;
  using Fail = std::function<void(const std::string&)>;

  int pageSize = kPageSize;
  bool isLoading = true;

  QXFriendRebateRankModel() { sceneType = ExtendsSceneType::FriendRebateRank; }
  void Show(ViewListener listener) override;
  void ShowWithLoading(ViewListener listener);
  void ShowWithoutLoading(ViewListener listener);
  // Rank page 1; commonData = the list, then the page and reqSuccess.
  void ReqStar(Action success, Action fail) override;
  // A later page, without the loading view.
  void ReqPage(int page, std::function<void(std::vector<InvitedTotalAds>)> success, Fail fail);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The rebate records' model: commonData is the first page's FriendRebateRecords.
class QXFriendRebateRecordModel : public ViewModel<QXFriendRebateRecordModel> {
 public:
  static constexpr int kPageSize = 20;
  using Fail = std::function<void(const std::string&)>;

  int pageSize = kPageSize;
  bool isLoading = true;

  QXFriendRebateRecordModel();
  void Show(ViewListener listener) override;
  void ShowWithLoading(ViewListener listener);
  void ShowWithoutLoading(ViewListener listener);
  // Page 1 without the loading view.
  void ReqStar(Action success, Action fail) override;
  // A later page, with the loading view.
  void ReqPage(int page, std::function<void(FriendRebateRecords)> success, Fail fail);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The rules page: opens at once behind the switch.
class QXFriendRebateRuleModel : public ViewModel<QXFriendRebateRuleModel> {
 public:
  QXFriendRebateRuleModel();
  void Show(ViewListener listener) override;
  void ReqStar(Action, Action) override {}
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
