#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "reward_sdk/core/records/SDKViewLifeListener.h"
#include "reward_sdk/core/views/ViewTypes.h"

namespace Drelmo::Sorvik::QXSDK {

// What every SDK view's root component carries; the view manager fills it when it shows the view.
class SDKViewBase : public engine::Component {
 public:
  ViewListener listener;
  // While set, the view refuses to be closed by its own close handlers; Destroy() clears it.
  bool isLockView = false;
  // The key the view was created under: its enumeration value and name.
  int typeValue = 0;
  std::string typeName;
};

// Base of the scene views (keyed by SceneType).
class QXView : public SDKViewBase {
 public:
  SceneType sceneType = SceneType::None;

  void Hide();
  void Destroy();
  // "page_quit_click" / "buttom_click_cancel" with the page name of the type (types without one send nothing).
  void ReportEvent_pageQuitClick();
  void ReportEvent_buttomClickCancel();
};

// Base of the common views (keyed by SceneCommonType). It hides the bottom banner while it is active.
class QXCommonView : public SDKViewBase {
 public:
  SceneCommonType sceneType = SceneCommonType::Withdraw;

  void Hide();
  void Destroy();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Drelmo::Sorvik::QXSDK
