/*
 * Opens a model's page, after a fetch or at once, with Take as the common gate in front of both.
 */
#include "reward_sdk/extensions/tasks/TaskShow.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {
bool Take(ViewModelBase& m, ExtendsSceneType type, bool switched, const ViewListener& l) {
  if ((switched && !QXSDKExtends::SceneEntrance(type)) || m.ViewIsShow(type)) {
    if (l) l->OnFail("");
    return false;
  }
  // Set only after the refusals, so a refused show leaves the listener of the page already open in
  // place.
  m.listener = l;
  m.sceneType = type;
  return true;
}
}  // namespace

void TaskShow::Fetched(ViewModelBase& m, ExtendsSceneType type, bool switched, ViewListener l) {
  if (!Take(m, type, switched, l)) return;
  // The model is captured by reference and must outlive the request.
  m.ReqStar([&m] { m.ShowView(); }, [l] {
    if (l) l->OnFail("");
  });
}

void TaskShow::AtOnce(ViewModelBase& m, ExtendsSceneType type, ViewListener l) {
  if (Take(m, type, true, l)) m.ShowView();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
