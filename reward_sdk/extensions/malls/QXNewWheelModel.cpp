#include "reward_sdk/extensions/malls/QXNewWheelModel.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXNewWheelModel::Show(ViewListener l) {
  // "sdk.newLuckyWheel.off" turns the wheel off on this device (developer runs), as its server switch would.
  if (engine::Settings::GetBool("sdk.newLuckyWheel.off", false)) {
    engine::log::Debug("<color=#FF0000>NewLuckyWheel: switched off on this device</color>");
    if (l) l->OnFail("");
    return;
  }
  ShowAtOnce(ExtendsSceneType::NewLuckyWheel, ExtendsSceneType::NewLuckyWheel, std::move(l));
}

void QXNewWheelModel::ReqStar(Action, Action) { ShowView(); }

void QXNewWheelModel::SetCurrentLevel(int value) {
  engine::KeyValueStore::SetInt("NewLuckyWheel_current_level", value);
}

int QXNewWheelModel::CurrentLevel() const { return engine::KeyValueStore::GetInt("NewLuckyWheel_current_level", 0); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
