#pragma once
#include <map>
#include <string>
#include <vector>

#include "frame/component/IComponent.h"
#include "frame/sound/SoundClassify.h"
#include "platform/audio/Audio.h"

// The game's sound on the start-up object: one looping music source, a growing list of effect sources, and
// the effect and music switches kept in Data "Sound" and "Music".
class SoundComponent : public IComponent {
 public:
  using SeType = SoundClassify::SeType;
  using BGMType = SoundClassify::BGMType;

  // The component that ran Init last.
  static SoundComponent* Instance() { return instance_.get(); }

  bool IsOneToggle = false;  // one switch: the effect switch governs the music too

  void Init(bool _IsOneToggle);
  void PlaySe(SeType type, float volume);
  engine::AudioSource* PlaySe(const engine::AudioClipPtr& clip);
  void PlayLoopSe(SeType type);
  void PlayLoopSe(const engine::AudioClipPtr& clip);
  void StopLoopSe(SeType type);
  void StopAllSe();
  void PlayBgm(BGMType type);
  void StopBgm();
  void GetPlayBgmClip(BGMType type);
  void onBossAudio() {}

  bool IsOpenSe() const { return isOpenSe; }
  void SetIsOpenSe(bool value);
  bool IsOpenBGM() const { return IsOneToggle ? isOpenSe : isOpenBGM; }
  void SetIsOpenBGM(bool value);

  // The clip of a packed name through the cache (SoundClassify).
  engine::AudioClipPtr Clip(const std::string& name);
  const std::vector<engine::Ref<engine::AudioSource>>& ses() const { return ses_; }
  engine::AudioSource* bgm() const { return bgm_.get(); }

 protected:
  void Awake() override { Init(false); }

 private:
  engine::AudioSource* PlayOnSource(const engine::AudioClipPtr& clip, bool loop);
  void PlayBgmPrev() { PlayBgm(_type); }

  bool isOpenSe = true;
  bool isOpenBGM = true;
  engine::Ref<engine::AudioSource> bgm_;
  std::vector<engine::Ref<engine::AudioSource>> ses_;
  std::map<std::string, engine::AudioClipPtr> audioClipDic;
  BGMType _type = BGMType::BGM1;
  static inline engine::Ref<SoundComponent> instance_;
};
