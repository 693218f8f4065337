#pragma once
#include <functional>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"

namespace Drelmo::Sorvik::QXSDKExtends {

class QXIntegralWallTips;

// An entrance icon: its object is active exactly while the feature's switch is on (as of the last FlushUI); a
// tap on its button (the first child) opens the feature through its model's Show without a listener.
class QXExtendsEntrance : public engine::Component {
 public:
  ExtendsSceneType type = ExtendsSceneType::None;
  engine::GameObject* button() const;

  // Shows or hides the icon by the switch; a shown icon reports the type's entrance-show event each time.
  void FlushUI();
  // Every entrance icon alive refreshes (the test panel).
  static void FlushAll();
  // The tap: the type's click event (before or after the open, as the type has it) and its model's Show.
  static void OpenView(ExtendsSceneType type);

  // One row of the entrance table: the events of the type and how its page opens (none: no model built yet).
  struct Row {
    ExtendsSceneType type;
    const char* showEvent;
    const char* clickEvent;
    bool reportAfterOpen;
    std::function<void()> open;
  };
  static const Row* RowOf(ExtendsSceneType type);

  // Points-mall badge: lit once, for the first paid new-user-envelope cash-out (the check is then never made again).
  static constexpr const char* kNewUserRewardGuideKey = "had_new_user_reward_guide";
  void ShowPointsMallTips();
  void HidePointsMallTips();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Click();
  std::shared_ptr<QXIntegralWallTips> wallTips_;  // the offer-wall icon's badge and home pop-up
};

// Registers the entrance's template type "QXExtendsEntrance" {"sceneType": name}, with the rest of the
// extension layer's types (QXSDKExtends::Install).
void InstallExtendsEntrances();

}  // namespace Drelmo::Sorvik::QXSDKExtends
