/*
 * Fetches the pool state and passes it on to the rest of the SDK. Requests meet in the static
 * ReqConfig: ReqStar wraps it with the loading overlay and commonData for the page, while the
 * entrance and the player seam use it bare. A state that was read goes to PlayerInfo first, then
 * to the caller, then to infoSyncListener, so listeners find the bonus record already updated.
 */
#include "reward_sdk/extensions/malls/QXBonusPoolModel.h"

#include "platform/log/Log.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/malls/QXBonusPoolView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using QXSDK::SDKTool;
using T = ExtendsSceneType;

engine::UiEvent<const QXAdRebateCoinInfo&> QXBonusPoolModel::infoSyncListener;

QXBonusPoolModel::QXBonusPoolModel() {
  sceneType = T::BonusPool;
  QXBonusPoolView::Install();
}

void QXBonusPoolModel::Show(ViewListener newListener) { ShowFetched(T::BonusPool, T::BonusPool, std::move(newListener)); }

void QXBonusPoolModel::Show(const QXAdRebateCoinInfo& info, ViewListener newListener) {
  ShowWith(info, T::BonusPool, T::BonusPool, std::move(newListener));
}

void QXBonusPoolModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  // token_ dies with the model. A reply that can no longer lock it returns before touching this.
  std::weak_ptr<bool> alive = token_;
  ReqConfig(
      [this, alive](const QXAdRebateCoinInfo& info) {
        if (!alive.lock()) return;
        HideLoading();
        // Filled before the callback, which leads to the page that reads it.
        commonData = info;
        ReqSuccessCallback();
      },
      [this, alive](const std::string&) {
        if (!alive.lock()) return;
        HideLoading();
        ReqFailCallback();
      });
}

void QXBonusPoolModel::ReqConfig(Success success, Fail fail) {
  // Shared by transport errors and the three reply checks below; fail may be empty.
  auto failed = [fail](const std::string& text) {
    engine::log::Debug("bonus pool state failed: " + text);
    if (fail) fail(text);
  };
  SDKTool::Start(SDKTool::SendGetRequest(
      QXSDK::FrameConst::ServerHost() + "/api/ad_rebate/coin_info", std::nullopt,
      [success, failed](const std::string& body) {
        auto envelope = SDKTool::ParseEnvelope(body);
        if (!envelope) return failed(body);
        if (envelope->code != 0) return failed(envelope->msg);
        QXAdRebateCoinInfo info;
        if (!engine::json::ReadValue(envelope->data, info)) return failed("unreadable bonus pool state");
        // The server's state of the day is what the balance displays show from now on.
        QXSDK::PlayerInfo::SetBonusRecord(RecordOf(info));
        if (success) success(info);
        infoSyncListener.Invoke(info);
      },
      failed));
}

QXSDK::PlayerBonusRecord QXBonusPoolModel::RecordOf(const QXAdRebateCoinInfo& info) {
  // Filled by position, so the order must follow PlayerBonusRecord. The amount limits are not
  // passed on.
  return {info.coin, info.take, info.todayBonus, info.yesterdayBonus, info.rate, info.curTime, info.isLocalZone};
}

void QXBonusPoolModel::InstallPlayerSeam() {
  QXSDK::PlayerInfo::requestBonusPool = [](std::function<void(const QXSDK::PlayerBonusRecord&)> done) {
    ReqConfig(
        [done](const QXAdRebateCoinInfo& info) {
          // done is not called when the fetch fails.
          if (done) done(RecordOf(info));
        },
        nullptr);
  };
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
