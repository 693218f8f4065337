#pragma once
#include <string>
#include <vector>

#include "platform/scene/Routine.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

class QXTurntableItem;

// The turntable scene (page "spin"): a prize wheel laid out from the model's awards. A play asks the model for
// a result after its video; no spin follows, since the model gives none, and the page unlocks after the
// request time-out. Template references: backBtn, playBtn (ButtonCustom), currentText, videoObj, itemParent,
// textParent, light; field itemOri (template path of a sector).
class QXTurntableView : public QXView {
 public:
  engine::Ref<engine::Button> backBtn, playBtn;
  engine::Ref<engine::Text> currentText;
  engine::Ref<engine::GameObject> videoObj, itemParent, textParent, light;
  std::string itemOri;
  std::vector<engine::Ref<QXTurntableItem>> items;
  int playTimes = 0;
  int levelMaxPerRound = -1;

  void Layout();
  void PlayClick();
  void GameStart();
  void CloseView();
  void Play() {}
  void UpdateBtn() {}

 protected:
  void Awake() override;

 private:
  engine::Routine GameEnd();
  engine::Routine ResultTimeout(int request);
  int request_ = 0;
};

}  // namespace Drelmo::Sorvik::QXSDK
