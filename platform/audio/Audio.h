#pragma once
// Sound: decoded clips, a music voice, pooled one-shot effects, and AudioSource components.
//
// Output goes through SDL2_mixer once audio::OpenDevice() succeeds (the windowed app calls it at start, before
// loading clips). Otherwise a null device plays: it decodes the same way, runs each voice on the engine's real
// clock (a one-shot ends after its length), and sends nothing anywhere. Either way every started sound is
// recorded (audio::Played()), so tests can check what was heard. On/off switches are kept by the callers;
// they call SetMusicMuted / SetEffectsMuted (or skip the call) accordingly.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

// A decoded sound. `length` is in seconds (0 when it could not be decoded).
class AudioClip {
 public:
  AudioClip(std::string name, void* chunk, float length) : name_(std::move(name)), chunk_(chunk), length_(length) {}
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;
  const std::string& name() const { return name_; }
  float length() const { return length_; }
  void* chunk() const { return chunk_; }  // the mixer's sample data; null when not decoded

 private:
  std::string name_;
  void* chunk_;
  float length_;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

namespace audio {

enum class Kind { Music, Effect };

struct PlayRecord {
  std::string clip;  // the clip's name
  float volume;
  Kind kind;
  double time;  // the engine's unscaled time when it started (0 without an engine)
  bool loop;
};

// ---- device
bool OpenDevice();  // real output; false when there is none (the null device stays)
void CloseDevice();
bool HasDevice();

// ---- clips
// A packed clip: "AudioClip/Boom" reads assets/AudioClip/Boom.ogg, .wav or .mp3 (or the path as given when it
// has an extension). Loaded once; a miss is logged once and answers nullptr from then on.
AudioClipPtr LoadClip(std::string_view packedPath);
// A clip from a file on disk (a downloaded sound: Ogg Vorbis, MPEG, WAV). nullptr when it cannot be read.
AudioClipPtr LoadClipFile(const std::string& filePath, std::string name = "");
AudioClipPtr LoadClipBytes(const std::vector<std::uint8_t>& bytes, std::string name);
void ClearClipCache();

// ---- music: one voice
// Starts `clip` (switching from the current track). The same clip already playing keeps playing, at the new
// volume. A null clip stops the music.
void PlayMusic(const AudioClipPtr& clip, bool loop = true, float volume = 1);
void StopMusic();
void PauseMusic();
void ResumeMusic();
void SetMusicVolume(float volume);
float MusicVolume();
void SetMusicMuted(bool muted);  // keeps playing silently
bool MusicMuted();
AudioClipPtr CurrentMusic();
bool IsMusicPlaying();

// ---- effects: one-shots on a pool of voices (the oldest is cut when the pool is full)
void PlayEffect(const AudioClipPtr& clip, float volume = 1);
void StopAllEffects();
void SetEffectsMuted(bool muted);  // muted effects are not started (nor recorded)
bool EffectsMuted();
void SetEffectPoolSize(int voices);  // 16 by default
int PlayingEffects();

// ---- what was played
const std::vector<PlayRecord>& Played();
void ClearPlayed();

// Advances the null device's voices by real seconds (the media hook calls it once per frame).
void Advance(float realSeconds);
// Registers "AudioSource" with Template (done by InstallMedia).
void RegisterTemplateComponents();

// Low-level voices, used by AudioSource. A voice id is never reused; 0 means none.
int StartVoice(const AudioClipPtr& clip, float volume, bool loop, Kind kind);
void StopVoice(int voice);
void PauseVoice(int voice, bool paused);
void SetVoiceVolume(int voice, float volume);
bool IsVoicePlaying(int voice);  // true while paused too
double VoicePosition(int voice);

}  // namespace audio

// A sound player on an object, for code that manages its own sources.
class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  bool loop = false;
  float volume = 1;
  float pitch = 1;  // kept for callers; the mixer plays at the clip's own rate
  bool mute = false;
  bool playOnAwake = false;
  audio::Kind kind = audio::Kind::Effect;  // how its plays are recorded

  void Play();  // from the start
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;  // false while paused
  float time() const;
  void SetVolume(float v);
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int voice_ = 0;
  bool paused_ = false;
};

}  // namespace engine
