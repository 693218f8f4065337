/*
 * Fetches the invitation balance, keeps it for the page and decides how the home icon reacts to
 * it. ReqStar wraps ReqConfig with the loading view and stores the reply in commonData, which the
 * page copies when it wakes. The Show overload that takes a config skips the request.
 */
#include "reward_sdk/extensions/tasks/QXOldInvitedModel.h"

#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/tasks/QXRuleTextView.h"
#include "reward_sdk/extensions/tasks/TaskRequest.h"
#include "reward_sdk/extensions/tasks/TaskShow.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using T = ExtendsSceneType;

namespace {
// The listener is optional; a null one is passed over.
void Refuse(const ViewListener& l) {
  if (l) l->OnFail("");
}
// True when the switch is on and the page is not already showing, so a second copy is not opened.
bool Open(T type, ViewModelBase& m) {
  return QXSDKExtends::SceneEntrance(type) && !m.ViewIsShow(type);
}
}  // namespace

void QXOldInvitedModel::Show(ViewListener l) { TaskShow::Fetched(*this, T::OldInvited, true, std::move(l)); }

void QXOldInvitedModel::Show(const OldInvitedConfig& info, ViewListener l) {
  // Checked before anything is stored, so a refused call leaves the current listener and
  // commonData as they were.
  if (!Open(T::OldInvited, *this)) return Refuse(l);
  listener = std::move(l);
  sceneType = T::OldInvited;
  // Must be set before ShowView, since the page reads it in Awake.
  commonData = info;
  ShowView();
}

void QXOldInvitedModel::ShowWithLoading(ViewListener l) {
  isLoading = true;
  Show(std::move(l));
}
void QXOldInvitedModel::ShowWithoutLoading(ViewListener l) {
  isLoading = false;
  Show(std::move(l));
}

void QXOldInvitedModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  ReqConfig(
      [this](OldInvitedConfig config) {
        HideLoading();
        // Stored before the success callback, so whatever that callback opens finds the new
        // balance.
        commonData = std::move(config);
        ReqSuccessCallback();
      },
      [this](const std::string&) {
        HideLoading();
        ReqFailCallback();
      });
}

void QXOldInvitedModel::ReqConfig(std::function<void(OldInvitedConfig)> success, Fail fail) {
  TaskRequest::Get<OldInvitedConfig>(core::FrameConst::ServerHost() + "/api/invitation_ad/withdraw_start", std::nullopt,
                                     false, "<color=#FF0000>查询邀请用户看广告主界面配置失败</color> 返回结果=",
                                     TaskRequest::While<OldInvitedConfig>(alive_, std::move(success)),
                                     TaskRequest::While<const std::string&>(alive_, std::move(fail)));
}

int QXOldInvitedModel::HasShown() { return engine::KeyValueStore::GetInt("QXOldInvited_HasShown", 0); }
void QXOldInvitedModel::SetHasShown(int value) { engine::KeyValueStore::SetInt("QXOldInvited_HasShown", value); }

QXOldInvitedModel::IconReply QXOldInvitedModel::OnIconConfig(const OldInvitedConfig& config) const {
  // The page sets both values when it wakes, so this opens it at most once a run. With HasShown 0
  // and minAmount 10, an amount of 8 gives Nothing and 10 gives Badge; with HasShown 1 and the
  // page not yet opened in this run, either amount gives Open.
  if (!isShowPage && HasShown() == 1) return IconReply::Open;
  return config.amount >= config.minAmount ? IconReply::Badge : IconReply::Nothing;
}

QXOldInvitedRuleModel::QXOldInvitedRuleModel() {
  sceneType = T::OldInvitedRule;
  QXRuleTextView::Install();
}

void QXOldInvitedRuleModel::Show(ViewListener l) { TaskShow::AtOnce(*this, T::OldInvitedRule, std::move(l)); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
