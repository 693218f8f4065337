/*
 * Fetches and opens the friend rebate pages: the rebate itself, its ranking, its withdrawal
 * records and its rules. The ReqStar methods load what a page opens with and store it in
 * commonData through Keep before the next step runs. The ReqPage methods hand further pages
 * straight to the caller and leave commonData alone. The ranking opens its own view from ReqStar,
 * while the other models go through TaskShow.
 */
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"

#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateRecordView.h"
#include "reward_sdk/extensions/tasks/QXRuleTextView.h"
#include "reward_sdk/extensions/tasks/TaskRequest.h"
#include "reward_sdk/extensions/tasks/TaskShow.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using T = ExtendsSceneType;

namespace {
const char* kCoinStartFail = "<color=#FF0000>查询邀请用户看广告主界面配置失败</color> 返回结果=";
const char* kClaimFail = "<color=#FF0000>好友回扣领取失败</color> 返回结果=";
const char* kRankFail = "<color=#FF0000>邀请用户看广告排行</color> 返回结果=";
const char* kRecordFail = "<color=#FF0000>获取提现记录失败</color> 返回结果=";

std::string Url(const char* path) { return core::FrameConst::ServerHost() + "/api/invitation_ad/" + path; }
TaskRequest::Query PageQuery(int page, int size) {
  return {{"pageNum", std::to_string(page)}, {"pageSize", std::to_string(size)}};
}
// Stores the model's record and runs the step after it.
template <class R>
std::function<void(R)> Keep(std::weak_ptr<bool> alive, std::any& commonData, std::function<void()> then) {
  // The lambda refers to the model's own commonData, which is valid only while the model lives;
  // the alive flag passed to While is there for that. The record is stored before the next step so
  // that step can read it.
  return TaskRequest::While<R>(std::move(alive), [&commonData, then = std::move(then)](R record) {
    commonData = std::move(record);
    if (then) then();
  });
}
// Adapts a plain action to the failure callback: the error text is dropped, and an empty action is
// accepted.
TaskRequest::Fail Then(std::function<void()> fail) {
  return [fail = std::move(fail)](const std::string&) {
    if (fail) fail();
  };
}
}  // namespace

void QXFriendRebateModel::Show(ViewListener l) {
  // ReqPage moves pageNum, and ReqStar asks for whatever page it holds. Without the reset,
  // reopening after page 3 would start from page 3.
  pageNum = 1;
  pageSize = kPageSize;
  TaskShow::Fetched(*this, T::FriendRebate, true, std::move(l));
}

void QXFriendRebateModel::ShowWithLoading(ViewListener l) {
  isLoading = true;
  Show(std::move(l));
}
void QXFriendRebateModel::ShowWithoutLoading(ViewListener l) {
  isLoading = false;
  Show(std::move(l));
}

void QXFriendRebateModel::ReqStar(Action success, Action fail) {
  TaskRequest::Get<FriendRebate>(Url("coin_start"), PageQuery(pageNum, pageSize), true, kCoinStartFail,
                                 Keep<FriendRebate>(alive_, commonData, std::move(success)), Then(std::move(fail)));
}

// Remembers the page for later requests. The callbacks are passed on without the model's alive
// flag, so a caller that can disappear has to guard them itself.
void QXFriendRebateModel::ReqPage(int page, std::function<void(FriendRebate)> success, Fail fail) {
  pageNum = page;
  TaskRequest::Get<FriendRebate>(Url("coin_start"), PageQuery(page, pageSize), true, kCoinStartFail,
                                 std::move(success), std::move(fail));
}

void QXFriendRebateModel::ReqClaim(const std::string& coinType, std::function<void(FriendClaim)> success,
                                   Fail fail) {
  TaskRequest::Post<FriendClaim>(Url("take_coin"), TaskRequest::Body({{"coinType", coinType}}), true, kClaimFail,
                                 std::move(success), std::move(fail));
}

// When the ranking is already on screen, the new listener gets OnFail with an empty text and the
// earlier listener stays in place.
void QXFriendRebateRankModel::Show(ViewListener l) {
  // No switch check; its ReqStar opens the page.
  if (ViewIsShow(T::FriendRebateRank)) {
    if (l) l->OnFail("");
    return;
  }
  // Listener and scene type are set before the request, because its success step opens the view.
  listener = l;
  sceneType = T::FriendRebateRank;
  // No success action is needed here, since ReqStar shows the page itself.
  ReqStar(nullptr, [l] {
    if (l) l->OnFail("");
  });
}

void QXFriendRebateRankModel::ShowWithLoading(ViewListener l) {
  // Must be set before Show, because ReqStar passes the flag on with its request.
  isLoading = true;
  Show(std::move(l));
}
void QXFriendRebateRankModel::ShowWithoutLoading(ViewListener l) {
  isLoading = false;
  Show(std::move(l));
}

void QXFriendRebateRankModel::ReqStar(Action success, Action fail) {
  // Handed over before the request starts, so the response can finish through ReqSuccessCallback
  // or ReqFailCallback.
  SetReqCallBack(std::move(success), std::move(fail));
  TaskRequest::Get<std::vector<InvitedTotalAds>>(
      Url("rank"), PageQuery(1, pageSize), isLoading, kRankFail,
      Keep<std::vector<InvitedTotalAds>>(alive_, commonData, [this] {
        // Keep has stored the ranking by now, so the view opens with its data in place, and the
        // caller's success action follows.
        ShowView();
        ReqSuccessCallback();
      }),
      TaskRequest::While<const std::string&>(alive_, [this](const std::string&) { ReqFailCallback(); }));
}

void QXFriendRebateRankModel::ReqPage(int page, std::function<void(std::vector<InvitedTotalAds>)> success,
                                      Fail fail) {
  // Further pages pass false where ReqStar passes isLoading, so the way the page was opened has no
  // effect on them.
  TaskRequest::Get<std::vector<InvitedTotalAds>>(Url("rank"), PageQuery(page, pageSize), false, kRankFail,
                                                 std::move(success), std::move(fail));
}

QXFriendRebateRecordModel::QXFriendRebateRecordModel() {
  sceneType = T::FriendRebateRecord;
  // Registering the view in the constructor makes it available before Show can be called on this
  // model.
  QXFriendRebateRecordView::Install();
}

void QXFriendRebateRecordModel::Show(ViewListener l) {
  TaskShow::Fetched(*this, T::FriendRebateRecord, true, std::move(l));
}

void QXFriendRebateRecordModel::ShowWithLoading(ViewListener l) {
  isLoading = true;
  Show(std::move(l));
}
void QXFriendRebateRecordModel::ShowWithoutLoading(ViewListener l) {
  isLoading = false;
  Show(std::move(l));
}

void QXFriendRebateRecordModel::ReqStar(Action success, Action fail) {
  // Each opening starts again from page 1, whatever pages were read through ReqPage.
  TaskRequest::Get<FriendRebateRecords>(Url("coin_record"), PageQuery(1, pageSize), false, kRecordFail,
                                        Keep<FriendRebateRecords>(alive_, commonData, std::move(success)),
                                        Then(std::move(fail)));
}

void QXFriendRebateRecordModel::ReqPage(int page, std::function<void(FriendRebateRecords)> success, Fail fail) {
  TaskRequest::Get<FriendRebateRecords>(Url("coin_record"), PageQuery(page, pageSize), true, kRecordFail,
                                        std::move(success), std::move(fail));
}

QXFriendRebateRuleModel::QXFriendRebateRuleModel() {
  sceneType = T::FriendRebateRule;
  QXRuleTextView::Install();
}

// This model has no request of its own, so the page opens at once instead of waiting for a fetch.
void QXFriendRebateRuleModel::Show(ViewListener l) { TaskShow::AtOnce(*this, T::FriendRebateRule, std::move(l)); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
