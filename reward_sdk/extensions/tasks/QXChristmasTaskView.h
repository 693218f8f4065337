#pragma once
#include <array>
#include <string>

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The Christmas tree page: three trees side by side (the strip treeContent moves 750 units a tree), shakes that
// raise the used count toward the next tree and open the reward box, a video that unlocks the tree on screen,
// and the page's own toast. Template references: closeBtn, nextBtn, lastBtn, shakeBtn, videoBtn (buttons),
// tipsText (its parent is the tips area), shakeText, rewardText, treeContent, Tree0..Tree2 (each with "Tips/Text",
// "lock", "Bottom", "Tree"), toast, contentText, canvasGroup (on the toast).
class QXChristmasTaskView : public QXExtendsView {
 public:
  static constexpr float kTreeWidth = 750.f;
  static constexpr float kStripY = -74.2f;

  int currentIndex = 0;
  int unlockIndex = 0;
  std::array<double, 3> _amounts{};
  float yPos = -100000.f;
  bool running = false;

  void OnNextClick();
  void OnLastClick();
  void OnShakeClick();
  void OnVideoClick();
  void OnCloseClick();
  // The page's toast: fades in and rises 30 units, stays `seconds`, then fades out upward; while one runs only
  // its text changes. flip: mirrored resting height.
  void ShowToast(const std::string& text, bool flip, float seconds);

  static void Install();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void RefreshButtons();
  void RefreshTree();
  void MoveTo(int index, float fromOffset);
  void ShakeEnded();
  engine::Text* TextOf(const char* name) const;
  std::string Symbol() const;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
