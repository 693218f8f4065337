#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// An entrance icon: its button (the first child) shows only while the page's switch is on; a tap on the
// button calls the page model's Show without a listener (the model decides the rest).
class QXExtendsEntrance : public engine::Component {
 public:
  ExtendsSceneType type = ExtendsSceneType::None;
  engine::GameObject* button() const;
  // The tap: the model of the type shows its page.
  static void OpenView(ExtendsSceneType type);

 protected:
  void Start() override;
  void Update() override;
};

// Registers the entrance's template type "QXExtendsEntrance" {"sceneType": name}, with the rest of the
// extension layer's types (QXSDKExtends::Install).
void InstallExtendsEntrances();

}  // namespace Drelmo::Sorvik::QXSDKExtends
