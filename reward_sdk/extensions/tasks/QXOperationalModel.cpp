/*
 * Collects the banner and the announcement before the operations hub opens. ReqStar asks for the
 * client configuration first and the enter-SDK configuration second, and reports success whatever
 * they answer, so missing data costs a tab and not the page.
 */
#include "reward_sdk/extensions/tasks/QXOperationalModel.h"

#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/extensions/tasks/QXOperationalView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

// Registers the page and its tabs before this model can show them.
QXOperationalModel::QXOperationalModel() { QXOperationalView::Install(); }

void QXOperationalModel::Show(OPType type, ViewListener newListener) {
  showType = type;
  Show(std::move(newListener));
}

void QXOperationalModel::Show(ViewListener newListener) {
  ShowFetched(ExtendsSceneType::Operational, ExtendsSceneType::Operational, std::move(newListener));
}

void QXOperationalModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  // The callbacks can outlive the model, so they check this weak pointer before using its members.
  std::weak_ptr<bool> alive = alive_;
  auto announce = [this, alive] {
    if (alive.expired()) return;
    core::EnterSDKConfigManager::Instance().GetConfig([this, alive](const core::QXEnterSdkConfig* config) {
      if (alive.expired()) return;
      HideLoading();
      // A null config keeps the earlier announcement, while a config whose announcement is missing
      // or empty clears it.
      if (config) {
        const auto& a = config->announceConfig;
        if (a && a->popUpAnnounce && !a->popUpAnnounce->content.empty())
          announceConfig = a->popUpAnnounce;
        else
          announceConfig.reset();
      }
      ReqSuccessCallback();
    });
  };
  core::ConfigManager::Instance().GetConfig(
      [this, alive, announce](const core::ConfigModel& config) {
        if (!alive.expired() && config.WeMedia) activityConfig = config.WeMedia;
        // Called even when the model is gone, because announce makes its own check.
        announce();
      },
      [announce](const std::string&) { announce(); });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
