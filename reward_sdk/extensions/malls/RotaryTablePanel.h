#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/malls/RotaryCell.h"
#include "reward_sdk/extensions/malls/RotaryStepper.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The prize board: its children are the cells, and a highlight runs along them and stops on a target
// (RotaryStepper drives it). It knows nothing of prizes; PlayingAction hears true when a run starts and false
// when it ends (PlayingThreeAction for three-stop runs). With the setting app.isDebug, F resets the board and H
// starts a three-stop run.
class RotaryTablePanel : public engine::Component {
 public:
  using Playing = std::function<void(bool)>;

  float setrewardTime = 1.0f;  // the slowest step time, seconds
  engine::Ref<engine::Toggle> jumpTgl;  // on: no animation, the highlight stops at its first pass

  // Collects the cells (the object's children, each given a RotaryCell).
  void Init();
  void SetPlayingAction(Playing playingAction, Playing playingThreeAction);
  // Runs to cell index - 1. False (nothing changes) while a run is going on or the cell is off the board.
  bool OnClickDrawFun(int index);
  // Runs to a random cell.
  bool OnClickDrawFun();
  // Stops on cells 3, 7 and 5 in turn.
  bool OnClickDrawFunThree();
  // Clears every cell's highlights (not during a run).
  void RePrepare();
  // Clears the highlights of cell index - 1.
  void RestoreDefault(int index);

  bool IsOnClickPlaying() const { return stepper_ && stepper_->running(); }
  bool isThreeDraw() const { return stepper_ && stepper_->threeStop(); }
  const RotaryStepper* stepper() const { return stepper_.get(); }
  int cellCount() const { return static_cast<int>(cells_.size()); }
  RotaryCell* cell(int i) const;

 protected:
  void Update() override;

 private:
  bool jump() const;
  bool Begin(std::vector<int> targets);

  std::vector<engine::Ref<RotaryCell>> cells_;
  std::unique_ptr<RotaryStepper> stepper_;
  Playing playingAction_, playingThreeAction_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
