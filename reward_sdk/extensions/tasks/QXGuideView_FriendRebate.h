#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Routine.h"
#include "reward_sdk/scenes/QXGuideBaseView.h"

namespace engine {
class Text;
}

namespace Drelmo::Sorvik::QXSDKExtends {

class QXFriendRebateView;

// The friend rebate's one-time guide (common view GuideView_FriendRebate): three sample friends in the list, then
// the friend count, today's rebate, the countdown, and a pulsing hand on the invite button whose tap ends it. A
// tap on "tapArea" goes to the next step. Template references: guideHand, guideTextBg, guideText, tapArea.
class QXGuideView_FriendRebate : public QXSDK::QXGuideBaseView {
 public:
  static constexpr const char* kShownKey = "had_show_GuideView_FriendRebate";

  engine::Ref<engine::GameObject> guideHand, guideTextBg, showItem;
  engine::Ref<engine::Text> guideText;
  engine::Ref<QXFriendRebateView> rebateView;
  int guideIndex = 0;
  bool isBreakClick = false;

  // Opens the guide one order above the page; none once finished or on a page drawn at order 0.
  static bool ShowView(QXFriendRebateView* page);
  // The sample rows' coins for the account currency (upper-cased).
  static std::array<double, 3> SampleCoins(const std::string& currency);
  void OnNextGuideClick();
  void CloseView();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Raise(engine::GameObject* object);
  void SetGuideText(const char* key);
  void Layout();
  std::vector<engine::Ref<engine::GameObject>> samples_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
