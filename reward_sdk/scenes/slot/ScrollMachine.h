#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/records/YRRecords.h"
#include "reward_sdk/scenes/slot/ReelMaths.h"

namespace Drelmo::Sorvik::QXSDK {

class MachineItem;

// One slot reel: up to nine symbol items that scroll downwards and wrap, and a spin that ends with the
// chosen award on the centre line. Items keep their places between spins.
// Template fields: matchineItem (template path of a symbol item), randomSprites (art paths, in item order),
// itemSize, interval, turns, scrollTime, curve (keys; a missing curve is logged and reads as linear).
class ScrollMachine : public engine::Component {
 public:
  std::string matchineItem;
  std::vector<engine::SpritePtr> randomSprites;
  engine::Vec2 itemSize{117, 94};
  int interval = 15;
  int curIndex = 1;
  ReelGeometry geometry;
  std::vector<engine::Ref<MachineItem>> machineItemList;
  std::function<void()> finishCallback;
  float runDis = 0;
  int stopId = 0;
  engine::AnimationCurve curve;
  bool hasCurve = false;
  int turns = 5;
  float scrollTime = 4;
  float curTime = 0;
  bool spinning = false;

  // Lays out the reel `index` (1 to 3) with the slot model's awards.
  void Layout(int index);
  void Layout(int index, const std::vector<YRAward>& awards);
  void StartScroll(int id, std::function<void()> action);
  float GetTotalDis() const;
  void SetItemStartPos();
  void SetPosition(float timePercent);
  MachineItem* GetAwardItem() const;

 private:
  void AddMachineItem(const std::vector<YRAward>& awards);
  engine::Routine Scroll();
  void Land();
};

}  // namespace Drelmo::Sorvik::QXSDK
