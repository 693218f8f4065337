/*
 * Runs a highlight along the board's cells and reports when a run starts and ends. Each draw call
 * goes through Begin, which hands zero-based targets to the stepper; Update then advances the
 * stepper each frame and paints what it returns. Init must come first, since Begin refuses without
 * a stepper.
 */
#include "reward_sdk/extensions/malls/RotaryTablePanel.h"

#include "frame/behaviours/KeyInput.h"
#include "frame/utils/RandomUtils.h"
#include "platform/scene/Clock.h"
#include "platform/settings/Settings.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void RotaryTablePanel::Init() {
  cells_.clear();
  for (size_t i = 0; i < gameObject()->childCount(); ++i) {
    auto* c = gameObject()->child(i)->GetOrAddComponent<RotaryCell>();
    c->FindEffects();
    cells_.emplace_back(c);
  }
  // Built after the cells are collected, because it takes their count.
  stepper_ = std::make_unique<RotaryStepper>(cellCount(), setrewardTime);
  RePrepare();
}

void RotaryTablePanel::SetPlayingAction(Playing playingAction, Playing playingThreeAction) {
  playingAction_ = std::move(playingAction);
  playingThreeAction_ = std::move(playingThreeAction);
}

RotaryCell* RotaryTablePanel::cell(int i) const {
  return i >= 0 && i < cellCount() ? cells_[static_cast<size_t>(i)].get() : nullptr;
}

bool RotaryTablePanel::jump() const {
  auto* t = jumpTgl.get();
  return t && t->isOn();
}

bool RotaryTablePanel::Begin(std::vector<int> targets) {
  if (!stepper_ || stepper_->running()) return false;
  bool three = targets.size() > 1;
  RePrepare();
  // RePrepare above has to run before this call: once the stepper is running it returns without
  // clearing anything.
  if (!stepper_->StartThree(std::move(targets), jump())) return false;
  const Playing& playing = three ? playingThreeAction_ : playingAction_;
  if (playing) playing(true);
  return true;
}

bool RotaryTablePanel::OnClickDrawFun(int index) { return Begin({index - 1}); }

bool RotaryTablePanel::OnClickDrawFun() {
  // The + 1 cancels the - 1 in the overload: a drawn 0 is passed as 1 and runs to cell 0.
  return cellCount() > 0 && OnClickDrawFun(RandomUtils::Range(0, cellCount()) + 1);
}

bool RotaryTablePanel::OnClickDrawFunThree() { return Begin({3, 7, 5}); }

void RotaryTablePanel::RePrepare() {
  if (IsOnClickPlaying()) return;
  for (auto& c : cells_)
    if (auto* cell = c.get()) cell->HideAllEff();
}

void RotaryTablePanel::RestoreDefault(int index) {
  if (auto* c = cell(index - 1)) c->HideAllEff();
}

void RotaryTablePanel::Update() {
  // Developer keys, only in a debug build's settings.
  if ((KeyInput::GetKeyDown('F') || KeyInput::GetKeyDown('H')) && engine::Settings::GetBool("app.isDebug", false)) {
    if (KeyInput::GetKeyDown('F')) RePrepare();
    if (KeyInput::GetKeyDown('H')) OnClickDrawFunThree();
  }
  if (!stepper_ || !stepper_->running()) return;
  // Read before Advance, so the step that ends a run still picks the callback that run started
  // with.
  bool three = stepper_->threeStop();
  auto f = stepper_->Advance(engine::Time::deltaTime());
  if (!f.stepped) return;
  // cell() gives null for an index off the board, so such a step paints nothing.
  if (auto* c = cell(f.previous)) c->ShowEff(RotaryCell::EffType::turn, false);
  if (auto* c = cell(f.halo)) {
    // On the final cell the turn effect goes off and the select effect comes on.
    c->ShowEff(RotaryCell::EffType::turn, !f.selected);
    if (f.selected) c->ShowEff(RotaryCell::EffType::select, true);
  }
  if (!f.ended) return;
  const Playing& playing = three ? playingThreeAction_ : playingAction_;
  if (playing) playing(false);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
