#pragma once
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The pop-up announcement with its do-not-show-again tick. Template references: close, btnHide (buttons), des
// (text), tips (the tick mark).
class QXAnnounceView : public QXExtendsView {
 public:
  engine::Ref<engine::Text> des;
  engine::Ref<engine::GameObject> tips;
  bool isHide = false;

  // Toggles the tick.
  void OnHide();
  // Unless locked: a ticked close keeps the text's hash; the page and its native ad go.
  void OnClose();
  static void Install();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
