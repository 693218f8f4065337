#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Drelmo::Sorvik::QXSDK {

// The reward SDK's short sounds, on a pool of audio sources that a one-shot timer hands back when their clip has
// played, plus one music source. Lives on the scene object "AudioManager" for the whole run.
class AudioManager : public engine::Component {
 public:
  static constexpr int MaxAudioCount = 10;  // declared limit; playback does not enforce it
  static constexpr const char* LoopAudioPlayerName = "LoopSound";
  static constexpr const char* kObjectName = "AudioManager";

  static engine::Ref<AudioManager> Instance;

  // The clip registry rows (sound name, clip). By default the eight SDK sounds under assets/sdk/audio/; the view
  // manager's resource registry replaces it.
  using Registry = std::vector<std::pair<std::string, engine::AudioClipPtr>>;
  static std::function<Registry()> registry;
  static Registry DefaultRegistry();

  // The live player, created on the object "AudioManager" when there is none.
  static AudioManager& Create();

  void SoundPlay(const std::string& audioname, float volume = 1);
  engine::AudioClipPtr GetAudioClip(const std::string& audioname);
  void PlayClip(const engine::AudioClipPtr& clip, float volume, const std::string& name);
  void PlayClipEndDestroy(float audioLength, engine::AudioSource* source, const engine::AudioClipPtr& clip);
  void SoundPause(const std::string& audioname);
  void SoundAllPause();
  void SoundStop(const std::string& audioname);
  void SoundClear();

  void BGMPlay(const std::string& bgmname, float volume, bool isLoop);
  void PlayLoopBGMAudioClip(const engine::AudioClipPtr& clip, float volume, const std::string& name);
  void PlayOnceBGMAudioClip(const engine::AudioClipPtr& clip, float volume, const std::string& name);
  void PlayBGMAudioClip(const engine::AudioClipPtr& clip, float volume, bool isloop, const std::string& name);
  void BGMStop();
  void BGMPause();
  void BGMUnPause();
  void BGMReplay();
  void BGMSetVolume(float volume);

  size_t FreeSourceCount() const { return audioSourceArr.size(); }
  size_t BusySourceCount() const { return audioTimeDic.size(); }
  engine::AudioSource* BGMAudioSource() const { return bgmAudioSource.get(); }

 protected:
  void Awake() override;

 private:
  void Forget(engine::AudioSource* source);

  engine::Ref<engine::AudioSource> bgmAudioSource;
  engine::Ref<engine::AudioSource> lastAudioSource;
  std::map<const engine::AudioSource*, int> audioTimeDic;
  std::map<std::string, engine::AudioClipPtr> audioClipDic;
  std::vector<engine::Ref<engine::AudioSource>> audioSourceArr;
};

}  // namespace Drelmo::Sorvik::QXSDK
