#pragma once
#include <string>

#include "platform/fx/Animation.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The new-user envelope's box page: a tap on root opens the box once (locked until its animation ends), then the
// envelope's reward pop-up (page NoviceTaskReward) opens with the model's envelope. Template references: root,
// boxAni (clip "popupBoxIdle"), title, boxBtn, openBox; fields titleImgEn and titleImgId (sprites).
class QXNoviceTaskView : public QXExtendsView {
 public:
  std::string titleImgEn;
  std::string titleImgId;

  void OpenBox();
  void PlayScaleAni();
  void CloseView(bool isClickQuit);
  static void Install();
  void ReadFields(const nlohmann::json& fields);

 protected:
  void Awake() override;

 private:
  engine::GameObject* Obj(const char* name) const;
  void StopBoxTweens();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
