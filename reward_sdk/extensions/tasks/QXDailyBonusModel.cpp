/*
 * Fetches the daily-bonus configuration, adjusts whether the envelope is offered, and hands the
 * result first to the requester and then to the listeners of a static event. ReqStar wraps that
 * request for opening the page, adding the loading display and storing the result in commonData.
 */
#include "reward_sdk/extensions/tasks/QXDailyBonusModel.h"

#include "platform/log/Log.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {

using QXSDK::SDKTool;
namespace core = Drelmo::Sorvik::QXSDK;

}  // namespace

void QXDailyBonusModel::Show(ViewListener l) {
  ShowFetched(ExtendsSceneType::DailyBonus, ExtendsSceneType::DailyBonus, std::move(l));
}

void QXDailyBonusModel::Show(const QXDailyBonusConfigModel& info, ViewListener l) {
  ShowWith(info, ExtendsSceneType::DailyBonus, ExtendsSceneType::DailyBonus, std::move(l));
}

void QXDailyBonusModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  // The token dies with the model, so a late reply fails the lock and returns before touching
  // this.
  std::weak_ptr<bool> alive = token_;
  ReqConfig(
      [this, alive](const QXDailyBonusConfigModel& config) {
        if (!alive.lock()) return;
        HideLoading();
        // Stored before the success callback, so whatever that starts finds the new configuration.
        commonData = config;
        ReqSuccessCallback();
      },
      [this, alive](const std::string&) {
        if (!alive.lock()) return;
        HideLoading();
        ReqFailCallback();
      });
}

// Can set isTakeEnvelope but never clears it, so a value sent by the server stands. An eCPM of 0
// or less skips the bands, while the envelopeRewardType test applies regardless.
void QXDailyBonusModel::ApplyEnvelopeGate(QXDailyBonusConfigModel& config, float ecpm) {
  const double e = ecpm;
  if (e > 0 && config.ecpmItems)
    for (const QXNewUserEcpmItem& band : *config.ecpmItems) {
      if (band.canTake != 0 || !band.Contains(e)) continue;
      config.isTakeEnvelope = 1;
      engine::log::Debug("<color=#FF0000>新人红包对应" + QXNewUserEcpmItem::EcpmText(e) + "配置为关</color>");
      SDKExtendsReport::Report("novice_task_page_hide",
                               SDKExtendsReport::Values{{"ecpm", QXNewUserEcpmItem::EcpmText(e)}});
    }
  if (config.envelopeRewardType == 1) config.isTakeEnvelope = 1;
}

// A failed request, an unparsable envelope, a non-zero code and unreadable data all end in failed,
// with no broadcast.
void QXDailyBonusModel::ReqConfig(Success success, Fail fail) {
  auto failed = [fail](const std::string& text) {
    engine::log::Debug("<color=#FF0000>每日分红配置失败</color> 返回结果=" + text);
    if (fail) fail(text);
  };
  SDKTool::Start(SDKTool::SendPostRequest(
      QXSDK::FrameConst::ServerHost() + "/api/daily_bonus", "",
      [success, failed](const std::string& body) {
        auto envelope = SDKTool::ParseEnvelope(body);
        if (!envelope) return failed(body);
        if (envelope->code != 0) return failed(envelope->msg);
        QXDailyBonusConfigModel config;
        if (!engine::json::ReadValue(envelope->data, config)) return failed("unreadable daily-bonus configuration");
        ApplyEnvelopeGate(config, core::PlatformUtil::GetInstance().GetFirstAdEcpm());
        // The requester goes first: the icon sets its clock in this callback, and the broadcast
        // then computes the countdown from it.
        if (success) success(config);
        infoSyncListener.Invoke(config);
      },
      failed));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
