#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The Christmas icon on the home screen: shown while the christmas switch is on; its badge (children "light",
// with the looping clip "light", and "new") lights while shakes are waiting, until the icon is tapped; a newly
// earned shake lights it again. The button is the first child.
class QXChristmasTaskEntrance : public engine::Component {
 public:
  bool showTips = true;

  void FlushUI();
  void OpenView();
  // Every Christmas icon alive refreshes (the test panel).
  static void FlushAll();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BadgeTest();
  void SetBadge(bool on);
  int listener_ = 0;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
