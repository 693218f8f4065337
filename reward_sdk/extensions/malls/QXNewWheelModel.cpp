#include "reward_sdk/extensions/malls/QXNewWheelModel.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/views/SDKUIManager.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {
QXSDK::ExtendsViewKey Key() {
  return {static_cast<int>(ExtendsSceneType::NewLuckyWheel), ExtendsSceneTypeName(ExtendsSceneType::NewLuckyWheel)};
}
}  // namespace

QXNewWheelModel& QXNewWheelModel::Instance() {
  static QXNewWheelModel model;
  return model;
}

void QXNewWheelModel::Show(QXSDK::ViewListener l) {
  auto& ui = QXSDK::SDKUIManager::Instance();
  // "sdk.newLuckyWheel.off" turns the wheel off on this device (developer runs), as its server switch would.
  bool off = engine::Settings::GetBool("sdk.newLuckyWheel.off", false);
  if (off || !QXSDKExtends::SceneEntrance(ExtendsSceneType::NewLuckyWheel) || ui.IsShow(Key())) {
    engine::log::Debug("<color=#FF0000>NewLuckyWheel: not shown (switch off or page open)</color>");
    if (l) l->OnFail("");
    return;
  }
  listener = l;
  sceneType = ExtendsSceneType::NewLuckyWheel;
  ui.ShowView(Key(), std::move(l));
}

void QXNewWheelModel::SetCurrentLevel(int value) {
  engine::KeyValueStore::SetInt("NewLuckyWheel_current_level", value);
}

int QXNewWheelModel::CurrentLevel() const { return engine::KeyValueStore::GetInt("NewLuckyWheel_current_level", 0); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
