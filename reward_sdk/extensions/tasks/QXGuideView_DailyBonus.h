#pragma once
#include "reward_sdk/scenes/QXGuideBaseView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The daily bonus's one-time explanation (common view GuideView_DailyBonus) over the page. Its template's
// "nextBtn" finishes it for good, its "closeBtn" only closes it.
class QXGuideView_DailyBonus : public QXSDK::QXGuideBaseView {
 public:
  static constexpr const char* kShownKey = "had_show_GuideView_DailyBonus";

  // Opens the guide at that sorting order unless it was finished.
  static void ShowView(int sortingOrder);
  // Saves the guide as done, then closes it unless it is locked.
  void OnNextGuideClick();
  void CloseView();

  static void Install();

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
