/*
 * Opens the intro page straight away when a task set is cached, or after fetching one behind the
 * loading display; a refusal or failed fetch reaches the caller's listener as OnFail.
 */
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareModel.h"

#include "reward_sdk/extensions/tasks/QXNewcomerWelfareEntrance.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXNewcomerWelfareModel::Show(ViewListener l) {
  auto refuse = [l] {
    if (l) l->OnFail("");
  };
  if (!QXSDKExtends::SceneEntrance(ExtendsSceneType::NewcomerWelfare) || ViewIsShow(ExtendsSceneType::NewcomerWelfare))
    return refuse();
  // Stored after the first check, so a call refused because the page is already showing does not
  // replace that page's listener.
  listener = l;
  sceneType = ExtendsSceneType::NewcomerWelfare;
  if (QXNewcomerWelfareEntrance::NewcomerWelfareGuide() != 0) return refuse();
  QXNewcomerWelfareTaskModel& tasks = QXNewcomerWelfareTaskModel::Instance();
  if (tasks.TaskSet()) {
    ShowView();
    return;
  }
  ShowLoading();
  // A reply that arrives after this model is gone finds the token expired and touches nothing.
  std::weak_ptr<bool> alive = token_;
  tasks.ReqConfig(
      [this, alive](const QXNewcomerWelfareTaskModel::TaskSet_&) {
        if (!alive.lock()) return;
        HideLoading();
        ShowView();
      },
      [this, alive, refuse](const std::string&) {
        if (!alive.lock()) return;
        HideLoading();
        refuse();
      });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
