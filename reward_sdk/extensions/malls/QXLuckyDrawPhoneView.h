#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/malls/LuckyDrawData.h"
#include "reward_sdk/extensions/malls/RotaryStepper.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The phone draw page: the prize board, the keys and prize counters, the two task rows, the prize tips and the
// toast. Template references: close, peraturanBtn, drawBtn (children "keyImg", "adsImg"), title, keyTxt,
// phoneInfoTxt, phoneInfoCountTxt, phonePrecent, lazadaInfoTxt, lazadaCountTxt, lazadaPrecent, board (children
// are the cells: "icon", "Text", "turn", "select"), TipsView, TipsIcon, TipsOk, toast, toastTxt, task0, task1
// (rows: "nameTxt", "taskCountTxt", "rewardCountTxt", "redeemButton").
class QXLuckyDrawPhoneView : public QXExtendsView {
 public:
  static constexpr float kToastSeconds = 5;

  LuckyDrawPhone luckyDrawPhone;
  LazadaBean lazadaBean;
  std::vector<LuckyDrawTask> luckyDrawTasks;
  bool lockView = false;
  bool isClickLazada = false;
  int drawIndex = -1;

  void DrawBtnClick();
  void TipsOkEvent();
  void CloseView();
  void ShowToast(const std::string& text);
  void TaskAction(size_t row);
  // The partner visit check on focus regain.
  void lazadaQuery();
  const RotaryStepper* board() const { return stepper_.get(); }

  static void Install();

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void Refresh();
  void RunPick();
  void ShowTipsView(int index);
  engine::GameObject* Ref(const char* key) const;

  std::vector<engine::Ref<engine::GameObject>> cells_;
  std::unique_ptr<RotaryStepper> stepper_;
  float toastLeft_ = 0;
  bool videoRunning_ = false;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
