#pragma once
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/malls/LuckyDrawData.h"
#include "reward_sdk/extensions/malls/LuckyDrawTaskItem.h"
#include "reward_sdk/extensions/malls/RotaryTablePanel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The phone draw page: the prize board, the keys and prize counters, the two task rows, the winners' ticker,
// the prize tips, the toast and the first-run guide. Template references: close, peraturanBtn, drawBtn
// (children "keyImg", "adsImg"), title, tweenTxt, keyTxt, phoneInfoTxt, phoneInfoCountTxt, phonePrecent,
// lazadaInfoTxt, lazadaCountTxt, lazadaPrecent, phoneRedeemBtn and lazadaRedeemBtn (child "NoClick"; no action),
// viewScrollRect, board (children are the cells: "icon", "Text", "turn", "select"), jumpTgl, TipsView (child "guang"), TipsIcon, TipsOk, toast, toastTxt, task0, task1 (rows:
// "nameTxt", "taskCountTxt", "rewardCountTxt", "redeemButton"); the guide's guidemask, mask, TextBg, guideButton,
// hand, guideText and guideCanvas0..8.
class QXLuckyDrawPhoneView : public QXExtendsView {
 public:
  static constexpr float kToastSeconds = 5;
  static constexpr float kTickerHalfWidth = 195;  // half the ticker strip
  static constexpr float kTickerSeconds = 10;

  LuckyDrawPhone luckyDrawPhone;
  LazadaBean lazadaBean;
  std::vector<LuckyDrawTask> luckyDrawTasks;
  std::vector<engine::Ref<LuckyDrawTaskItem>> luckyDrawTaskItems;  // the rows shown, one per task
  bool lockView = false;
  bool isClickLazada = false;
  int drawIndex = -1;
  bool isGuideing = false;
  int guideIndex = 0;
  engine::Ref<engine::GameObject> guideTaget;
  int sortingOrder = 0;

  void DrawBtnClick();
  // The board's start (true) and end (false) callback.
  void DrawBtnPlayAction(bool playing);
  void PeraturanBtnClick();
  void TipsOkEvent();
  void CloseView();
  void ShowToast(const std::string& text);
  void ShowTipsView(int index);
  void TaskAction(size_t row);
  // The partner visit check on focus regain.
  void lazadaQuery();
  void TweenInit();
  void StartGuide();
  void NextGuide();
  void OnNextGuide(engine::GameObject* button);
  void CloseGuide();
  // The guide's bubble at +1/4 (0), the middle (1) or -1/4 (2) of the page's height.
  void TalkWindowPos(int p);

  const RotaryTablePanel* tablePanel() const { return panel_.get(); }
  const RotaryStepper* board() const { return panel_ ? panel_->stepper() : nullptr; }

  static void Install();

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void Refresh();
  void RunPick();
  bool GuideAllows(engine::GameObject* target) const;
  bool GuideCanDraw() const;
  void Lift(int canvas, bool on);
  void Bubble(const std::string& text, int pos);
  void HandOn(engine::GameObject* target);
  void ScrollTo(float y);
  engine::GameObject* Ref(const char* key) const;
  engine::GameObject* GuideCanvas(int i) const;

  engine::Ref<RotaryTablePanel> panel_;
  float toastLeft_ = 0;
  bool videoRunning_ = false;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
