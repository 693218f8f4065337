/*
 * Plays effects through a pool of sources and music through one looping source. Effect calls end
 * in PlayOnSource, which tests the effect switch; PlayBgm tests the music switch and remembers the
 * track, so that the setters can start it again. Clips come through one cache by name, so equal
 * names give the same clip pointer, which the comparisons here rely on.
 */
#include "frame/sound/SoundComponent.h"

#include "frame/data/Data.h"
#include "frame/resources/ResourcesComponent.h"

void SoundComponent::Init(bool _IsOneToggle) {
  instance_ = engine::Ref<SoundComponent>(this);
  ses_.clear();
  IsOneToggle = _IsOneToggle;
  // The switches come from Data; only a stored 1 counts as on.
  isOpenSe = Data::Sound() == 1;
  isOpenBGM = Data::Music() == 1;
  auto* source = gameObject()->AddComponent<engine::AudioSource>();
  source->loop = true;
  source->kind = engine::audio::Kind::Music;
  bgm_ = source;
}

engine::AudioClipPtr SoundComponent::Clip(const std::string& name) {
  auto it = audioClipDic.find(name);
  if (it != audioClipDic.end()) return it->second;
  engine::AudioClipPtr clip;
  if (auto asset = ResourcesComponent::Instance()->Load<AudioClipAsset>("AudioClip/" + name))
    clip = engine::audio::LoadClip(asset->filePath);
  audioClipDic[name] = clip;  // a miss is remembered too
  return clip;
}

// Takes the first source that is not playing and adds a new one only when all are busy, so the
// pool grows to the largest number of effects heard at once. Returns null while effects are off,
// so callers must test the result.
engine::AudioSource* SoundComponent::PlayOnSource(const engine::AudioClipPtr& clip, bool loop) {
  if (!isOpenSe) return nullptr;
  for (auto& ref : ses_) {
    engine::AudioSource* s = ref.get();
    if (s && !s->isPlaying()) {
      s->clip = clip;
      s->loop = loop;
      s->Play();
      return s;
    }
  }
  auto* s = gameObject()->AddComponent<engine::AudioSource>();
  s->clip = clip;
  s->loop = loop;
  s->volume = 1;
  ses_.emplace_back(s);
  s->Play();
  return s;
}

void SoundComponent::PlaySe(SeType type, float volume) {
  if (type == SeType::None) return;
  if (auto* s = PlaySe(SoundClassify::GetSe(type))) s->SetVolume(volume);
}

engine::AudioSource* SoundComponent::PlaySe(const engine::AudioClipPtr& clip) { return PlayOnSource(clip, false); }

void SoundComponent::PlayLoopSe(SeType type) {
  if (type == SeType::None) return;
  PlayLoopSe(SoundClassify::GetSe(type));
}

void SoundComponent::PlayLoopSe(const engine::AudioClipPtr& clip) { PlayOnSource(clip, true); }

void SoundComponent::StopLoopSe(SeType type) {
  if (type == SeType::None || !isOpenSe) return;
  auto clip = SoundClassify::GetSe(type);
  for (auto& ref : ses_) {
    engine::AudioSource* s = ref.get();
    // Sources are matched by clip, not by their loop flag, and only the first match is stopped.
    if (s && s->isPlaying() && s->clip == clip) {
      s->Stop();
      return;
    }
  }
}

void SoundComponent::StopAllSe() {
  for (auto& ref : ses_)
    if (auto* s = ref.get(); s && s->isPlaying()) s->Stop();
}

void SoundComponent::PlayBgm(BGMType type) {
  // Stored before the switch test, so a track requested while music is off is the one that starts
  // when it is switched on.
  _type = type;
  if (!IsOpenBGM()) return;
  auto clip = SoundClassify::GetBGM(type);
  engine::AudioSource* music = bgm_.get();
  if (!clip || !music) return;
  // Asking for the track already set does not restart it.
  if (music->clip != clip) {
    music->Stop();  // a new track starts from its beginning
    music->clip = clip;
  }
  if (!music->isPlaying()) music->Play();
  // StopBgm leaves the volume at 0, so it has to be raised again here.
  music->SetVolume(1);
}

void SoundComponent::StopBgm() {
  if (auto* music = bgm_.get()) {
    music->Stop();
    music->SetVolume(0);
  }
}

void SoundComponent::GetPlayBgmClip(BGMType type) {
  auto clip = SoundClassify::GetBGM(type);
  engine::AudioSource* music = bgm_.get();
  if (!clip || !music) return;
  music->clip = clip;
  music->Play();
}

void SoundComponent::SetIsOpenSe(bool value) {
  // Must be set before the music call below: with one toggle, PlayBgm reads this flag through
  // IsOpenBGM.
  isOpenSe = value;
  Data::SetSound(value ? 1 : 0);
  // With separate switches a change either way stops the playing effects and leaves the music
  // alone.
  if (!IsOneToggle) {
    StopAllSe();
    return;
  }
  if (value)
    PlayBgmPrev();
  else
    StopBgm();
}

void SoundComponent::SetIsOpenBGM(bool value) {
  // With one toggle the effect setter does the work, and the stored music setting stays as it was.
  if (IsOneToggle) {
    SetIsOpenSe(value);
    return;
  }
  isOpenBGM = value;
  Data::SetMusic(value ? 1 : 0);
  if (value)
    PlayBgm(_type);
  else
    StopBgm();
}
