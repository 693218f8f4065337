#pragma once
#include <string>
#include <vector>

#include "frame/windows/UI.h"
#include "platform/scene/Math.h"
#include "reward_sdk/core/records/SDKViewLifeListener.h"

namespace engine {
class Canvas;
class Text;
class SkeletonGraphic;
}  // namespace engine
class MonoEventComponent;

// The main game window and the HUD around the board: level, coins, the three props with their stocks and video
// refills, pause, praise tips, mascot, fireworks and the SDK entrance buttons. It decides what follows a cleared
// board and what follows each new board, and shows the step tutorial (SetGuideStep).
//
// Its scene fields come from the window's reference table: "firework", "PauseBtn", "BombBtn", "RefreshBtn",
// "BrushBtn" (each with the video badge "TvBg/Tv"), "LvTxt", "Tipss", "BombTxt", "RefreshTxt", "BrushTxt",
// "coinText", "bubbleParent", "sdkBtn0".."sdkBtn2", "pos0".."pos3", "mascot", "coin0".."coinN".
class UIMainComponent : public UI {
 public:
  UIMainComponent() { _UIType = ::_UIType::UIMain; }
  static UIMainComponent* Instance() { return instance_.get(); }
  // The parent of the bubbles and board effects of the open HUD (none without one).
  static engine::GameObject* BubbleParent();

  void SetBtnState();
  void SetLanguage();
  void SetCoin();
  void SetLv();
  void SetScore();
  void ComeInAnimation();
  void PauseBtnOnClick();
  void BombBtnOnClick();
  void RefreshBtnOnClick();
  void BrushBtnOnClick();
  // Shows the tutorial step saved in Data GuideStep.
  void SetGuideStep();
  void NextGameBtnOnClick();
  void ShowTips(int index);
  void ShowNewLevel();
  void CoinCurrencyUpdate(double amount);
  void FlyCoin(double addCoin);
  void Slot();
  // The game's reward: pays what an open reward window still shows (starting the next board for a board
  // reward), else opens the window; then shows a new amount.
  static void ShowGameReward(bool isBox);

  engine::Ref<engine::Text> BombTxt, RefreshTxt, BrushTxt;
  engine::Ref<engine::GameObject> PauseBtn, BombBtn, BombBtnTV, RefreshBtn, RefreshBtnTV, BrushBtn, BrushBtnTV;
  engine::Ref<engine::Text> LvTxt;
  engine::Ref<engine::GameObject> Tipss;
  std::vector<engine::Ref<engine::GameObject>> tipsList;
  engine::Ref<engine::GameObject> bubbleParent;
  engine::Ref<engine::GameObject> firework;
  std::vector<engine::Ref<engine::GameObject>> sdkBtns;
  engine::Ref<engine::Text> coinText;
  // The listener of the last new-wheel show; it answers the game once, whichever report comes first.
  Drelmo::Sorvik::QXSDK::ViewListener NewLuckyWheel;
  std::vector<engine::Ref<engine::GameObject>> poss;
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  std::vector<engine::Ref<engine::GameObject>> coinFlys;
  bool isReward = false;
  std::string lvDes;
  engine::Vec3 startPos{0, 258, 0};
  int propLevel = 2;
  engine::Ref<engine::GameObject> guideBubble;
  engine::Ref<engine::Canvas> canvas;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void FollowUp();
  void SdkBtnClick(int index);
  void PlayRefill(int prop);
  void PulseButton(engine::GameObject* btn, bool on);
  static inline engine::Ref<UIMainComponent> instance_;
  int coinListener_ = 0;
};
