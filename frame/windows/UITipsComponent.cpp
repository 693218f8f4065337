/*
 * Sets the kind by which the inherited Remove finds this window; without an input component or
 * button, no click is wired.
 */
#include "frame/windows/UITipsComponent.h"

#include "frame/input/MonoEventComponent.h"

void UITipsComponent::Awake() {
  Publish(this);
  _UIType = ::_UIType::UITips;
  engine::GameObject* ok = gameObject()->FindDeep("okBtn");
  if (auto* input = MonoEventComponent::Instance(); input && ok)
    input->AddClickTrigger(ok, [this] { OkBtnOnClick(); }, true, SoundClassify::SeType::Button);
}
