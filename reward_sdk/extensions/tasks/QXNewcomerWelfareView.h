#pragma once
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDKExtends {

// The newcomer intro page: opening it starts the plan (stage 1); it shows the starting amount, and its button
// re-evaluates the home-screen icon and closes the page. A native ad raises "Root" by 350.
// Template references: bg, hand (objects), moneyTxt, _moneyTxt (texts), mask (image), withDrawBtn, icon (buttons).
class QXNewcomerWelfareView : public QXExtendsView {
 public:
  static constexpr const char* kMoneyStr = "<size=70>{0}</size>{1}";
  static constexpr float kNativeLift = 350;

  engine::Ref<engine::GameObject> bg, hand, Root;
  engine::Ref<engine::Text> moneyTxt, _moneyTxt;
  engine::Ref<engine::Image> mask;
  engine::Ref<engine::Button> withDrawBtn, icon;

  void Init();
  void CloseView();

  static void Install();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
