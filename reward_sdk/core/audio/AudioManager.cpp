#include "reward_sdk/core/audio/AudioManager.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/core/time/TimerManager.h"

namespace Drelmo::Sorvik::QXSDK {

engine::Ref<AudioManager> AudioManager::Instance;
std::function<AudioManager::Registry()> AudioManager::registry = AudioManager::DefaultRegistry;

AudioManager::Registry AudioManager::DefaultRegistry() {
  Registry rows;
  for (const char* name : {"GameAward", "GameCancel", "GameEnsure", "GameScratchComplete", "GameScratching",
                           "GameSettle", "GameSlotStop", "GameWheel"})
    rows.emplace_back(name, engine::audio::LoadClip(std::string("sdk/audio/") + name));
  return rows;
}

AudioManager& AudioManager::Create() {
  if (AudioManager* live = Instance.get()) return *live;
  return *engine::GameObject::Create(kObjectName)->AddComponent<AudioManager>();
}

void AudioManager::Awake() {
  if (Instance && Instance.get() != this) {
    gameObject()->Destroy();
    return;
  }
  Instance = this;
  gameObject()->DontDestroyOnLoad();
}

void AudioManager::SoundPlay(const std::string& audioname, float volume) {
  if (engine::AudioClipPtr clip = GetAudioClip(audioname)) PlayClip(clip, volume, audioname);
}

engine::AudioClipPtr AudioManager::GetAudioClip(const std::string& audioname) {
  auto it = audioClipDic.find(audioname);
  if (it != audioClipDic.end()) return it->second;
  engine::AudioClipPtr found;
  if (registry)
    for (const auto& [name, clip] : registry())
      if (name == audioname) found = clip;
  if (found) audioClipDic[audioname] = found;
  return found;
}

void AudioManager::PlayClip(const engine::AudioClipPtr& clip, float volume, const std::string& name) {
  if (!clip) return;
  engine::AudioSource* source = nullptr;
  while (!source && !audioSourceArr.empty()) {
    source = audioSourceArr.back().get();
    audioSourceArr.pop_back();
  }
  if (!source) source = engine::GameObject::Create(name, gameObject())->AddComponent<engine::AudioSource>();
  PlayClipEndDestroy(clip->length(), source, clip);
  source->gameObject()->SetName(name);
  source->pitch = 1;
  source->volume = volume;
  source->clip = clip;
  source->Play();
  lastAudioSource = source;
}

void AudioManager::PlayClipEndDestroy(float audioLength, engine::AudioSource* source, const engine::AudioClipPtr&) {
  engine::Ref<AudioManager> self(this);
  engine::Ref<engine::AudioSource> ref(source);
  const engine::AudioSource* key = source;
  int tid = TimerManager::Instance().CallActionDelta(
      [self, ref, key] {
        AudioManager* player = self.get();
        if (!player) return;
        player->audioTimeDic.erase(key);
        if (ref) player->audioSourceArr.push_back(ref);
      },
      1, 1, audioLength);
  audioTimeDic[key] = tid;
}

void AudioManager::Forget(engine::AudioSource* source) {
  auto it = audioTimeDic.find(source);
  if (it == audioTimeDic.end()) return;
  TimerManager::Instance().DeleteTimer(it->second);
  audioTimeDic.erase(it);
}

void AudioManager::SoundPause(const std::string&) {
  if (engine::AudioSource* last = lastAudioSource.get()) last->Pause();
}

void AudioManager::SoundAllPause() {
  for (const auto& root : gameObject()->world().roots())
    for (engine::AudioSource* s : root->GetComponentsInChildren<engine::AudioSource>(true)) s->Pause();
}

void AudioManager::SoundStop(const std::string& audioname) {
  for (engine::AudioSource* s : gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) {
    if (s->gameObject()->name() != audioname) continue;
    Forget(s);
    s->gameObject()->Destroy();
    return;
  }
}

void AudioManager::SoundClear() {
  for (engine::AudioSource* s : gameObject()->GetComponentsInChildren<engine::AudioSource>(true)) {
    Forget(s);
    engine::GameObject* object = s->gameObject();
    if (object->name() != LoopAudioPlayerName && object != gameObject()) object->Destroy();
  }
  audioClipDic.clear();
  audioSourceArr.clear();
}

void AudioManager::BGMPlay(const std::string& bgmname, float volume, bool isLoop) {
  BGMStop();
  engine::AudioClipPtr clip = GetAudioClip(bgmname);
  if (!clip) return;
  if (isLoop)
    PlayBGMAudioClip(clip, volume, true, LoopAudioPlayerName);
  else
    PlayOnceBGMAudioClip(clip, volume, bgmname);
}

void AudioManager::PlayLoopBGMAudioClip(const engine::AudioClipPtr& clip, float volume, const std::string& name) {
  PlayBGMAudioClip(clip, volume, true, name);
}

void AudioManager::PlayOnceBGMAudioClip(const engine::AudioClipPtr& clip, float volume, const std::string&) {
  PlayBGMAudioClip(clip, volume, false, "BGMSound");
}

void AudioManager::PlayBGMAudioClip(const engine::AudioClipPtr& clip, float volume, bool isloop,
                                    const std::string& name) {
  if (!clip) return;
  auto* source = engine::GameObject::Create(name, gameObject())->AddComponent<engine::AudioSource>();
  source->kind = engine::audio::Kind::Music;
  source->clip = clip;
  source->volume = volume;
  source->loop = isloop;
  source->pitch = 1;
  source->Play();
  bgmAudioSource = source;
}

void AudioManager::BGMStop() {
  if (engine::AudioSource* s = bgmAudioSource.get()) s->gameObject()->Destroy();
}
void AudioManager::BGMPause() {
  if (engine::AudioSource* s = bgmAudioSource.get()) s->Pause();
}
void AudioManager::BGMUnPause() {
  if (engine::AudioSource* s = bgmAudioSource.get()) s->UnPause();
}
void AudioManager::BGMReplay() {
  if (engine::AudioSource* s = bgmAudioSource.get()) s->Play();
}
void AudioManager::BGMSetVolume(float volume) {
  if (engine::AudioSource* s = bgmAudioSource.get()) s->SetVolume(volume);
}

}  // namespace Drelmo::Sorvik::QXSDK
