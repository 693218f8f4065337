#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"

#include "platform/log/Log.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"
#include "reward_sdk/extensions/malls/QXNewWheelModel.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/extensions/tasks/QXGuessColorModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

engine::GameObject* QXExtendsEntrance::button() const {
  return gameObject()->child(0);
}

void QXExtendsEntrance::Start() {
  engine::GameObject* b = button();
  if (!b) return;
  auto* click = b->GetOrAddComponent<engine::Button>();
  ExtendsSceneType t = type;
  click->onClick.AddListener([t] { OpenView(t); });
  Update();
}

void QXExtendsEntrance::Update() {
  engine::GameObject* b = button();
  bool on = QXSDKExtends::SceneEntrance(type);
  if (b && b->activeSelf() != on) b->SetActive(on);
}

void QXExtendsEntrance::OpenView(ExtendsSceneType type) {
  switch (type) {
    case ExtendsSceneType::NewLuckyWheel: QXNewWheelModel::Instance().Show(nullptr); break;
    case ExtendsSceneType::GuessColor: QXGuessColorModel::Instance().Show(nullptr); break;
    case ExtendsSceneType::IntegralWall: QXIntegralWallModel::Instance().Show(ViewListener{}); break;
    case ExtendsSceneType::LuckyDrawPhone: QXLuckyDrawPhoneModel::Instance().Show(nullptr); break;
    case ExtendsSceneType::PointsMall:
      SDKExtendsReport::Report("Points_Mall_entrance_click");
      QXPointsMallModel::Instance().Show(nullptr);
      break;
    default:
      engine::log::Warning(std::string("QXExtendsEntrance: no page model for ") + ExtendsSceneTypeName(type));
      break;
  }
}

void InstallExtendsEntrances() { QXSDKExtends::Install(); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
