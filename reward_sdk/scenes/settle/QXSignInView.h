#pragma once
#include <array>

#include "platform/scene/Routine.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// One day of the sign-in calendar, found by its children's paths.
struct SignItem {
  engine::Ref<engine::GameObject> transform;
  engine::Ref<engine::Image> coinIcon;
  engine::Ref<engine::Text> amoutText, dayText;
  engine::Ref<engine::GameObject> mask, signedIcon, signEffect;
};

// The day marks of a calendar day: `day` (0-based) against today's `currentDay` and whether today is taken.
struct SignDayState {
  bool mask = false, signedMark = false, frame = false;
  bool operator==(const SignDayState&) const = default;
  static SignDayState Of(int day, int currentDay, int checkedToday);
};

// The seven-day sign-in page (page "check-in"). Template references: closeBtn, getBtn (ButtonCustom),
// videoObj; the days are "Root/ItemLayout/item1".."item7".
class QXSignInView : public QXView {
 public:
  std::array<SignItem, 7> items;
  engine::Ref<engine::Button> closeBtn, getBtn;
  engine::Ref<engine::GameObject> videoObj;

  void UpdateView();
  void GetReward();
  void CloseView();
  void reqFinishSuccess();
  void reqFinishFail();

 protected:
  void Awake() override;

 private:
  // The model never answers a claim here: the page unlocks after the request time-out.
  engine::Routine ClaimTimeout(int claim);
  int claim_ = 0;
};

}  // namespace Drelmo::Sorvik::QXSDK
