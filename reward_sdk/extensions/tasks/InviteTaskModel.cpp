/*
 * Fetches pages of invited friends and keeps the first one as the model's data. ReqStar asks for
 * page 1 through GetInviteTaskInfo and stores the reply before calling success.
 */
#include "reward_sdk/extensions/tasks/InviteTaskModel.h"

#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/tasks/TaskRequest.h"
#include "reward_sdk/extensions/tasks/TaskShow.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {
const char* kPageFail = "<color=#FF0000>获取邀请分页信息失败</color> 返回结果=";
}

void InviteTaskModel::Show(ViewListener l) {
  TaskShow::Fetched(*this, ExtendsSceneType::InviteTask, false, std::move(l));
}

void InviteTaskModel::ReqStar(Action success, Action fail) {
  GetInviteTaskInfo(
      1,
      [this, success = std::move(success)](YRData_Invite data) {
        commonData = std::move(data);
        if (success) success();
      },
      [fail = std::move(fail)](const std::string&) {
        // The caller's fail takes no argument, so the error text is dropped here.
        if (fail) fail();
      });
}

// Does not touch commonData itself: a later page reaches only the caller's success, which has to
// add its friends to those already shown.
void InviteTaskModel::GetInviteTaskInfo(int pageNo, std::function<void(YRData_Invite)> success, Fail fail) {
  TaskRequest::Post<YRData_Invite>(core::FrameConst::ServerHost() + "/api/invitation",
                                   TaskRequest::Body({{"pageNo", pageNo}, {"pageSize", kPageSize}}), true, kPageFail,
                                   TaskRequest::While<YRData_Invite>(alive_, std::move(success)), std::move(fail));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
