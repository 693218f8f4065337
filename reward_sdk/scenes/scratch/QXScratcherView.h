#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

class ScratcherCard;

// The scratch-card scene: a card unlocked by a rewarded video is scratched until 70 % of its cover is gone;
// its three award cells then animate and the reward pop-up opens. The next card waits behind a new video.
// Template references: closeBtn, currentCard, nextCard, cardsLeftText, lockView, videoBtn, tipsText,
// guideView, handObj, path (its children are the hand's route).
class QXScratcherView : public QXView {
 public:
  static constexpr const char* kGuideKey = "ScratcherFingerGuide";

  engine::Ref<engine::Button> closeBtn, videoBtn;
  engine::Ref<ScratcherCard> currentCard, nextCard;
  engine::Ref<engine::Text> cardsLeftText, tipsText;
  engine::Ref<engine::GameObject> lockView, guideView, handObj, path;
  int curCardIndex = 0, nextCardIndex = 1;
  int totalCardNum = 8;
  int playTimes = 0;
  int levelMaxPerRound = -1;
  engine::Vec3 currentCardPos{}, nextCardPos{};
  bool isCardEventBind = false;

  void VedioClick();
  void CloseView(bool isClick);
  void Layout();
  void CardInit();
  void UpdateLockView();
  void GuideCheck(bool isAdBack);
  void UpdateLeftCard();
  void CurCardUpdate(int cardId, bool isLockEaser);
  void NextCardUpdate(int cardId);
  void CardEventBind();
  void EaserStart();
  void EaserEnd();
  void EaserProgressUpdate(double) {}
  void SettlementComplete();
  void ReportEvent_scratchButtomClick(bool isUnLock);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine UpdateFingerGuide();
  engine::Routine GameEnd();
  std::shared_ptr<bool> settlementLink_;
  std::function<void()> settlementBefore_;
};

}  // namespace Drelmo::Sorvik::QXSDK
