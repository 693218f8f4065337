#pragma once
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The operations hub: Activity (when a banner is configured), Announce (when an announcement is), QA and Redeem
// tabs. Template references: backBtn; activityBtn, announceBtn, questionBtn, redeemBtn (tab buttons);
// activityObj, announceObj, questionObj, redeemObj (tab contents); btnNormal and btnSelect (sprite resources).
class QXOperationalView : public QXExtendsView {
 public:
  std::vector<engine::Ref<engine::GameObject>> showButtons;
  std::vector<engine::Ref<engine::GameObject>> showObjs;
  int lastShowIndex = -1;

  // Selects tab `index` of the tabs present; the selected one again does nothing.
  void OnButtonClick(int index);
  // Unless locked, the page goes and "page_quit_click" is reported.
  void CloseView(bool isClick);
  static void Install();

 protected:
  void Awake() override;

 private:
  engine::SpritePtr btnNormal_, btnSelect_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
