#pragma once
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
}

namespace Drelmo::Sorvik::QXSDK {

class GiftItem;

// The offline box: three closed gifts; the picked one moves to openAwardPos, opens, and its reward is paid after
// a rewarded video. Template references: noThankBtn; the GiftItem tiles below the page, in order; field
// openAwardPos.
class QXOfflineBoxView : public QXView {
 public:
  std::vector<engine::Ref<GiftItem>> items;
  engine::Ref<engine::Button> noThankBtn;
  engine::Vec3 openAwardPos{0, 51, 0};

  void Layout();
  void Get(int index);
  void PlayMoveAni(GiftItem& item);
  void OpenSettle();
  void CloseView(bool isClickQuit);

 protected:
  void Awake() override;

 private:
  engine::Routine SettleLater();
};

}  // namespace Drelmo::Sorvik::QXSDK
