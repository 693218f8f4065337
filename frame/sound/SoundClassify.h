#pragma once
#include <array>

#include "platform/audio/Audio.h"

// The game's effect kinds and music tracks and their clips, the packed resources "AudioClip/" + name, each
// loaded once per run (a miss included) into the clip cache of SoundComponent.
class SoundClassify {
 public:
  enum class SeType : int {
    Boom = 0, Boom1 = 1, BombProp = 2, RefreshProp = 3, Cool = 4, Crazy = 5, Nice = 6, Button = 7,
    Electricity = 8, GameAward = 9, None = 9999,
  };
  enum class BGMType : int { BGM1 = 0, BGM2 = 1 };

  static constexpr std::array<const char*, 10> SeNames = {"Boom", "Boom1",  "BombProp", "refreshProp", "cool",
                                                          "crazy", "nice", "Button", "electricity", "GameAward"};
  static constexpr std::array<const char*, 2> BGMNames = {"BGM", "InitBgm"};

  static engine::AudioClipPtr GetSe(SeType seType);
  static engine::AudioClipPtr GetBGM(BGMType bgmType);
  static bool IsCannotDelaySe(SeType) { return false; }
};
