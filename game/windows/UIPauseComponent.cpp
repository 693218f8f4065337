/*
 * Connects the pause window's buttons, off marks and language list to the saved settings. Awake
 * finds the controls, and Start fills them from the current state. A switch handler changes the
 * setting first and then lets SetSound or SetVibration read it back, so the marks follow the
 * setting and not the tap.
 */
#include "game/windows/UIPauseComponent.h"

#include "frame/data/Data.h"
#include "frame/events/EventCenter.h"
#include "frame/language/LanguagesTool.h"
#include "frame/sound/SoundComponent.h"
#include "game/windows/WindowRefs.h"
#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"

std::string UIPauseComponent::HelpUrl() {
  return engine::Settings::GetString("game.helpUrl", "https://pellory.example.org/help.html");
}

void UIPauseComponent::Awake() {
  instance_ = this;
  engine::Ref<UIPauseComponent> self(this);
  // Wraps a member function as a click action that is skipped once the window is gone.
  auto call = [self](void (UIPauseComponent::*fn)()) {
    return [self, fn] { if (auto* w = self.get()) (w->*fn)(); };
  };
  engine::GameObject& root = *gameObject();
  CloseBtn = WindowRef(root, "CloseBtn", call(&UIPauseComponent::CloseBtnClickEvent));
  AgainBtn = WindowRef(root, "AgainBtn", call(&UIPauseComponent::CloseBtnClickEvent));
  HomeBtn = WindowRef(root, "HomeBtn", call(&UIPauseComponent::HomeBtnClickEvent));
  SoundBtn = WindowRef(root, "SoundBtn", call(&UIPauseComponent::SoundBtnClickEvent));
  VibrationBtn = WindowRef(root, "VibrationBtn", call(&UIPauseComponent::VibrationBtnClickEvent));
  // Bound without an action: the object is looked up for the dropdown it carries.
  ContinueBtn = WindowRef(root, "ContinueBtn");
  if (auto* s = SoundBtn.get()) Sound = s->FindChild("False");
  if (auto* v = VibrationBtn.get()) Vibration = v->FindChild("False");
  if (auto* c = ContinueBtn.get()) dropdown = c->GetComponent<engine::Dropdown>();
}

void UIPauseComponent::Start() {
  if (engine::Dropdown* list = dropdown.get()) {
    list->ClearOptions();
    list->AddOptions(std::vector<std::string>(languagesTips.begin(), languagesTips.end()));
    // Turns the saved language code into a list position: code 5 stands at position 2 of `indexs`,
    // which selects "BR". The default -1 matches no code, so no entry is chosen here.
    int saved = engine::KeyValueStore::GetInt(LanguagesTool::LanguagesKey, -1);
    for (size_t p = 0; p < indexs.size(); ++p)
      if (indexs[p] == saved) {
        // Set without notifying, so opening the window doesn't count as choosing a language and
        // dispatch "Language".
        list->SetValueWithoutNotify(static_cast<int>(p));
        break;
      }
    list->RefreshShownValue();
    engine::Ref<UIPauseComponent> self(this);
    list->onValueChanged.AddListener([self](int p) { if (auto* w = self.get()) w->OnLanguage(p); });
  }
  SetSound();
  SetVibration();
}

void UIPauseComponent::OnLanguage(int p) {
  // The list reports a position, not a language code: p = 3 gives code 7, shown as "TH". `indexs`
  // and `languagesTips` must therefore keep the same order and length. A position outside the
  // table changes nothing.
  if (p < 0 || p >= static_cast<int>(indexs.size())) return;
  int code = indexs[static_cast<size_t>(p)];
  LanguagesTool::Ins().ChangeLanguages(code);
  Data::SetLanguagesToolKey(code);
  // Dispatched last, so listeners find the new language both in the tool and in the saved data.
  EventCenter::Dispatch("Language");
}

void UIPauseComponent::SoundBtnClickEvent() {
  // Both switches take the new effect value: toggling them one by one would undo itself when the music
  // follows the effect switch, and lets the two drift apart otherwise.
  if (auto* s = SoundComponent::Instance()) {
    bool on = !s->IsOpenSe();
    s->SetIsOpenSe(on);
    s->SetIsOpenBGM(on);
  }
  SetSound();
}

void UIPauseComponent::SetSound() {
  auto* s = SoundComponent::Instance();
  // The mark means "off", hence the negation. Without a sound component it stays hidden.
  if (auto* mark = Sound.get()) mark->SetActive(s && !s->IsOpenSe());
}

void UIPauseComponent::VibrationBtnClickEvent() {
  // Any stored value other than 1 switches to 1, so the setting is 0 or 1 after a tap.
  Data::SetVibration(Data::Vibration() == 1 ? 0 : 1);
  SetVibration();
}

void UIPauseComponent::SetVibration() {
  if (auto* mark = Vibration.get()) mark->SetActive(Data::Vibration() == 0);
}

void UIPauseComponent::HomeBtnClickEvent() { engine::Device::OpenURL(HelpUrl()); }

void UIPauseComponent::CloseBtnClickEvent() { Remove(); }
