#pragma once
#include <functional>
#include <memory>
#include <string>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/tasks/InviteTaskRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The invite task's model: commonData is the first page's YRData_Invite. Show checks no switch (the icon checks
// "invitation").
class InviteTaskModel : public ViewModel<InviteTaskModel> {
 public:
  static constexpr int kPageSize = 10;
  using Fail = std::function<void(const std::string&)>;

  InviteTaskModel() { sceneType = ExtendsSceneType::InviteTask; }
  void Show(ViewListener listener) override;
  // Page 1 with the loading view; commonData = the reply.
  void ReqStar(Action success, Action fail) override;
  // A later page of friends, with the loading view.
  void GetInviteTaskInfo(int pageNo, std::function<void(YRData_Invite)> success, Fail fail);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
