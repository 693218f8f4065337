#pragma once
#include "platform/scene/Routine.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/scenes/QXGuideBaseView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

class QXPointsMallView;

// The points mall's one-time balance guide (common view GuideView_PointsMall): raises the balance block with a
// text bubble; a tap anywhere ends it. Template references "guideHand", "guideTextBg", "guideText".
class QXGuideView_PointsMall : public QXSDK::QXGuideBaseView {
 public:
  static constexpr const char* kShownKey = "had_show_GuideView_PointsMall";
  engine::Ref<QXPointsMallView> pointsMallView;

  // Nothing when the guide was finished, the page has no tiles or its canvas order is 0.
  static void ShowView(QXPointsMallView* page);
  void OnNextGuideClick();
  void CloseView();

 protected:
  void Start() override;

 private:
  engine::Ref<engine::GameObject> balance_;
};

// The one-time new-user guide (common view GuideView_PointsMall_NewUser): with a novice item first and affordable,
// it raises that tile and the claim button; the claim tap claims and ends the guide. Otherwise it closes at once
// without saving, to be tried again on the next page start. Template reference "guideHand".
class QXGuideView_PointsMall_NewUser : public QXSDK::QXGuideBaseView {
 public:
  static constexpr const char* kShownKey = "had_show_GuideView_PointsMall_NewUser";
  engine::Ref<QXPointsMallView> pointsMallView;

  static void ShowView(QXPointsMallView* page);
  // Whether the guide goes on for the page: a claimable novice item at hand, the first tile holding one, and the
  // page's cash covering the first novice item (cash against cash; no page counts as none).
  static bool GoesOn(const QXPointsMallView& page);
  void CloseView();

 protected:
  void Start() override;

 private:
  engine::Routine PointAtClaim();
  engine::Ref<engine::GameObject> tile_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
