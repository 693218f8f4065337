#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/views/SDKUIManager.h"

namespace Drelmo::Sorvik::QXSDKExtends {

engine::GameObject* QXExtendsEntrance::button() const {
  return gameObject()->child(0);
}

void QXExtendsEntrance::Start() {
  engine::GameObject* b = button();
  if (!b) return;
  auto* click = b->GetOrAddComponent<engine::Button>();
  ExtendsSceneType t = type;
  click->onClick.AddListener([t] {
    if (!QXSDKExtends::SceneEntrance(t)) return;
    QXSDK::SDKUIManager::Instance().ShowView(QXSDK::ExtendsViewKey{static_cast<int>(t), ExtendsSceneTypeName(t)},
                                             nullptr);
  });
  Update();
}

void QXExtendsEntrance::Update() {
  engine::GameObject* b = button();
  bool on = QXSDKExtends::SceneEntrance(type);
  if (b && b->activeSelf() != on) b->SetActive(on);
}

void InstallExtendsEntrances() {
  engine::Template::RegisterComponent(
      "QXExtendsEntrance", [](engine::GameObject& o, const nlohmann::json& f) -> engine::Component* {
        auto* e = o.AddComponent<QXExtendsEntrance>();
        auto it = f.find("sceneType");
        if (it != f.end() && it->is_string()) e->type = ParseExtendsSceneType(*it).value_or(ExtendsSceneType::None);
        return e;
      });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
