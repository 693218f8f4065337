/*
 * Fetches the client configuration and keeps its media entry for the page to read. Show hands the
 * listener to ShowFetched, and ReqStar stores both callbacks before asking ConfigManager, so that
 * either answer finds them in place.
 */
#include "reward_sdk/extensions/tasks/QXWeMediaAdModel.h"

#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/extensions/tasks/QXWeMediaAdView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

QXWeMediaAdModel::QXWeMediaAdModel() { QXWeMediaAdView::Install(); }

void QXWeMediaAdModel::Show(ViewListener newListener) {
  ShowFetched(ExtendsSceneType::Operational, ExtendsSceneType::WeMedia, std::move(newListener));
}

void QXWeMediaAdModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  std::weak_ptr<bool> alive = alive_;
  core::ConfigManager::Instance().GetConfig(
      [this, alive](const core::ConfigModel& config) {
        // The weak handle expires with the model, so it is tested before anything reached through
        // this.
        if (alive.expired()) return;
        if (!config.WeMedia) return ReqFailCallback();
        // Stored before success is reported, because the page reads weMedia in its Start.
        weMedia = config.WeMedia;
        ReqSuccessCallback();
      },
      [this, alive](const std::string&) {
        if (!alive.expired()) ReqFailCallback();
      });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
