/*
 * Switches a cell's two effects, which FindEffects must collect first; until then the lists are
 * empty and ShowEff changes nothing.
 */
#include "reward_sdk/extensions/malls/RotaryCell.h"

#include "platform/tween/Tween.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {
void Switch(const std::vector<engine::Ref<engine::GameObject>>& parts, bool on) {
  // Skips parts that are gone or already in the wanted state.
  for (const auto& p : parts)
    if (auto* o = p.get(); o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void RotaryCell::FindEffects() {
  turnEff.clear();
  seletEff.clear();
  if (auto* t = gameObject()->Find("turn")) turnEff.emplace_back(t);
  if (auto* s = gameObject()->Find("select")) seletEff.emplace_back(s);
}

void RotaryCell::ShowEff(EffType type, bool on) {
  // Each test excludes the other effect, so all passes both.
  if (type != EffType::select) Switch(turnEff, on);
  if (type != EffType::turn) Switch(seletEff, on);
}

void RotaryCell::HideAllEff() { ShowEff(EffType::all, false); }

void RotaryCell::HideEffAni() {
  // A cell destroyed within the 0.1 s is skipped.
  engine::Ref<RotaryCell> self(this);
  engine::tween::DelayedCall(0.1f, [self] {
    if (auto* c = self.get()) c->ShowEff(EffType::turn, false);
  });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
