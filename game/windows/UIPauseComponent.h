#pragma once
#include <array>
#include <string>

#include "frame/windows/UI.h"

namespace engine {
class Dropdown;
}

// The pause window: close, the help document, the sound and vibration switches and the text language.
// References: "CloseBtn", "AgainBtn", "ContinueBtn" (carries the language list), "HomeBtn", "SoundBtn" and
// "VibrationBtn" (each with an off mark "False").
class UIPauseComponent : public UI {
 public:
  UIPauseComponent() { _UIType = ::_UIType::UIPause; }
  static UIPauseComponent* Instance() { return instance_.get(); }
  // The help document the home button opens (setting "game.helpUrl").
  static std::string HelpUrl();

  void CloseBtnClickEvent();
  void HomeBtnClickEvent();
  void SoundBtnClickEvent();
  void VibrationBtnClickEvent();
  void SetSound();
  void SetVibration();
  // Chooses the language of list entry `p`.
  void OnLanguage(int p);

  engine::Ref<engine::GameObject> CloseBtn, AgainBtn, ContinueBtn, HomeBtn, SoundBtn, Sound, VibrationBtn, Vibration;
  engine::Ref<engine::Dropdown> dropdown;
  static constexpr std::array<int, 11> indexs = {15, 11, 5, 7, 4, 2, 12, 1, 6, 8, 14};
  static constexpr std::array<const char*, 11> languagesTips = {"EN", "ID", "BR", "TH", "MY", "PH",
                                                                "VN", "RU", "JP", "ES", "IN"};

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<UIPauseComponent> instance_;
};
