#pragma once
#include "platform/scene/Routine.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

class ScrollMachine;

// The slot scene: each play, after a rewarded video, spins three reels onto the slot model's award and then
// opens the reward pop-up; the page closes itself once the visit's plays are used.
// Template references: backBtn, playBtn (ButtonCustom), debugBtn, currentText, videoObj, match1..match3.
class QXSlotView : public QXView {
 public:
  engine::Ref<engine::Button> backBtn, playBtn, debugBtn;
  engine::Ref<engine::Text> currentText;
  engine::Ref<engine::GameObject> videoObj;
  engine::Ref<ScrollMachine> match1, match2, match3;
  int playTimes = 0;
  // Worked out once, at the first UpdateBtn.
  int levelMaxPerRound = -1;

  void Play();
  void Close(bool isClick);
  void UpdateBtn();
  void Layout();
  void StartScroll();
  // The debug button; the log view's eight-tap gesture is not counted here.
  void OpenDebug() {}

 protected:
  void Awake() override;

 private:
  engine::Routine PlayEnd();
};

}  // namespace Drelmo::Sorvik::QXSDK
