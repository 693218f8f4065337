#pragma once
#include <array>
#include <string>
#include <vector>

#include "reward_sdk/extensions/tasks/QXRebateGuideBase.h"

namespace Drelmo::Sorvik::QXSDKExtends {

class QXFriendRebateView;

// The friend rebate's one-time guide (common view GuideView_FriendRebate): three sample friends in the list, then
// the friend count, today's rebate, the countdown, and a pulsing hand on the invite button whose tap ends it.
class QXGuideView_FriendRebate : public QXRebateGuideBase {
 public:
  static constexpr const char* kShownKey = "had_show_GuideView_FriendRebate";

  engine::Ref<QXFriendRebateView> rebateView;

  // Opens the guide one order above the page; none once finished or on a page drawn at order 0.
  static bool ShowView(QXFriendRebateView* page);
  // The sample rows' coins for the account currency (upper-cased).
  static std::array<double, 3> SampleCoins(const std::string& currency);
  void OnNextGuideClick() override;

 protected:
  void Start() override;

 private:
  void Raise(engine::GameObject* object);
  void SetGuideText(const char* key);
  std::vector<engine::Ref<engine::GameObject>> samples_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
