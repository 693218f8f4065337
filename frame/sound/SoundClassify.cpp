/*
 * Turns an effect or track number into a clip: the number indexes a name array, and the sound
 * component's cache supplies the clip for that name.
 */
#include "frame/sound/SoundClassify.h"

#include "frame/sound/SoundComponent.h"

engine::AudioClipPtr SoundClassify::GetSe(SeType seType) {
  int i = static_cast<int>(seType);
  // None (9999) is past the last name, so it gives null here.
  if (i < 0 || i >= static_cast<int>(SeNames.size())) return nullptr;
  auto* sound = SoundComponent::Instance();
  return sound ? sound->Clip(SeNames[static_cast<size_t>(i)]) : nullptr;
}

engine::AudioClipPtr SoundClassify::GetBGM(BGMType bgmType) {
  int i = static_cast<int>(bgmType);
  if (i < 0 || i >= static_cast<int>(BGMNames.size())) return nullptr;
  auto* sound = SoundComponent::Instance();
  return sound ? sound->Clip(BGMNames[static_cast<size_t>(i)]) : nullptr;
}
