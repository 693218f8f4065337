#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// An entrance icon: its button (the first child) shows only while the page's switch is on; a tap on the
// button asks the SDK view manager for the page (the page's own model decides the rest).
class QXExtendsEntrance : public engine::Component {
 public:
  ExtendsSceneType type = ExtendsSceneType::None;
  engine::GameObject* button() const;

 protected:
  void Start() override;
  void Update() override;
};

// Registers the entrance's template type "QXExtendsEntrance" {"sceneType": name}.
void InstallExtendsEntrances();

}  // namespace Drelmo::Sorvik::QXSDKExtends
