/*
 * Plays music and one-shot effects as numbered voices in one shared state, through SDL2_mixer when
 * a real device is open and otherwise on a clock alone. Clips are decoded by the mixer, which is
 * opened on SDL's silent driver if need be. StartVoice creates the voice for the music functions,
 * the effect pool and AudioSource alike, and these keep only its id. Advance has to run regularly,
 * since it moves positions on and removes voices that have ended; the voice calls ignore an id
 * whose voice is gone.
 */
#include "platform/audio/Audio.h"

#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/render/XlibLink.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kMixerChannels = 32;
constexpr int kDeviceSamples = 1024;
constexpr int kSilentSamples = 32768;

// One started sound, kept in State::voices until it is stopped or Advance sees it end. Its shared
// pointer keeps the samples alive while the mixer reads them, even if the clip cache is cleared.
struct Voice {
  AudioClipPtr clip;
  audio::Kind kind;
  float volume;
  bool loop;
  bool paused = false;
  double position = 0;
  int channel = -1;  // mixer channel with a real device
};

// The mixer decodes (on the real device or on SDL's silent "dummy" driver). Kept outside State so that clips
// freed at exit can still ask.
bool g_mixerOpen = false;

struct State {
  bool device = false;     // real output
  bool triedDecoder = false;
  std::unordered_map<std::string, AudioClipPtr> clips;
  std::map<int, Voice> voices;
  // Id of the voice that last took each mixer channel, 0 for none. The mixer reuses a channel once
  // its sound has ended, so halting or pausing checks the owner first: if voice 5 ended on channel
  // 2 and voice 6 got that channel, stopping 5 must not halt 6.
  std::vector<int> channelOwner = std::vector<int>(kMixerChannels, 0);
  int nextVoice = 1;
  std::vector<audio::PlayRecord> played;
  // Music.
  int musicVoice = 0;
  AudioClipPtr music;
  float musicVolume = 1;
  bool musicMuted = false;
  bool musicPaused = false;
  // Effects.
  std::vector<int> effects;  // oldest first
  int poolSize = 16;
  bool effectsMuted = false;
};

State& S() {
  static State s;
  return s;
}

// NaN and infinities become full volume; std::clamp alone would let NaN through.
float Clamp(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

// `samples` per buffer: small for a real device (latency); large for the silent driver, which only decodes and
// whose thread then wakes a few times a second instead of forty.
bool OpenMixer(int samples) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  static const bool quitAtExit = std::atexit(xlib::QuitSdl) == 0;  // SDL's own state goes at exit
  (void)quitAtExit;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, samples) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixerChannels);
  return true;
}

void CloseMixer() {
  State& s = S();
  if (!g_mixerOpen) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixerOpen = false;
  s.device = false;
}

// Decoding needs an open mixer: without a real device it runs on SDL's silent driver.
bool EnsureDecoder() {
  State& s = S();
  if (g_mixerOpen || s.triedDecoder) return g_mixerOpen;
  // Set before the attempt, so a failure is remembered and later clips do not each try to open the
  // mixer again.
  s.triedDecoder = true;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);  // over SDL_AUDIODRIVER too
  g_mixerOpen = OpenMixer(kSilentSamples);
  // The override must not outlast this call, or a later OpenDevice would get the silent driver as
  // well.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!g_mixerOpen) log::Warning(std::string("audio: no decoder, clips have no length: ") + Mix_GetError());
  return g_mixerOpen;
}

AudioClipPtr FromRw(SDL_RWops* rw, std::string name) {
  if (!rw) return nullptr;
  if (!EnsureDecoder()) {
    SDL_RWclose(rw);
    // Without a decoder the clip still exists with length 0, so starting it is recorded, and a
    // one-shot of it ends at the next Advance unless paused.
    return std::make_shared<AudioClip>(std::move(name), nullptr, 0.f);
  }
  // The decoder reads the whole clip; the stream is closed here, as the mixer leaks it on some failures.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
  SDL_RWclose(rw);
  if (!chunk) {
    log::Error("audio: cannot decode " + name + ": " + Mix_GetError());
    return nullptr;
  }
  int freq = kFrequency, channels = kChannels;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&freq, &format, &channels);
  int frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
  // alen counts bytes in the mixer's output format: with 16-bit stereo at 44100 Hz a frame is 4
  // bytes, so 176400 bytes make 1 second.
  float length = frameBytes > 0 && freq > 0 ? static_cast<float>(chunk->alen) / frameBytes / freq : 0.f;
  return std::make_shared<AudioClip>(std::move(name), chunk, length);
}

double Now() {
  Engine* e = Engine::TryCurrent();
  return e ? e->clock().unscaledTime() : 0.0;
}

Voice* Find(int id) {
  auto it = S().voices.find(id);
  return it == S().voices.end() ? nullptr : &it->second;
}

void ApplyVolume(const Voice& v) {
  if (S().device && v.channel >= 0) Mix_Volume(v.channel, static_cast<int>(std::lround(v.volume * MIX_MAX_VOLUME)));
}

float MusicOutputVolume() { return S().musicMuted ? 0.f : S().musicVolume; }

}  // namespace

AudioClip::~AudioClip() {
  if (chunk_ && g_mixerOpen) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

namespace audio {

bool OpenDevice() {
  State& s = S();
  if (s.device) return true;
  // Clips decoded so far keep working: both ways open the mixer with the same format.
  if (g_mixerOpen) {
    // Only the silent decoder can be open here, as a real device returned above; it has to close
    // before the driver can change. Voices already running have channel -1 and stay on the clock
    // after the switch.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
  }
  s.triedDecoder = true;
  if (OpenMixer(kDeviceSamples)) {
    g_mixerOpen = s.device = true;
    log::Debug(std::string("audio: output through ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return true;
  }
  log::Warning(std::string("audio: no output device, sounds are silent: ") + SDL_GetError());
  // Cleared so that EnsureDecoder makes its own attempt; otherwise it would return at once and
  // clips could not be decoded.
  s.triedDecoder = false;
  EnsureDecoder();
  return false;
}

void CloseDevice() {
  State& s = S();
  // Voices lose their channels but stay in the map, so from here Advance times them by the clock.
  for (auto& [id, v] : s.voices) v.channel = -1;
  // Comes before CloseMixer because ~AudioClip frees samples only while the mixer is open.
  s.clips.clear();
  CloseMixer();
  s.triedDecoder = false;
}

bool HasDevice() { return S().device; }

AudioClipPtr LoadClip(std::string_view packedPath) {
  State& s = S();
  std::string key(packedPath);
  if (auto it = s.clips.find(key); it != s.clips.end()) return it->second;
  std::vector<std::string> candidates;
  auto slash = key.find_last_of('/');
  // Only a dot after the last slash counts: "v1.2/Boom" has no extension and is tried as .ogg,
  // .wav, then .mp3.
  bool hasExtension = key.find('.', slash == std::string::npos ? 0 : slash) != std::string::npos;
  if (hasExtension)
    candidates.push_back(key);
  else
    for (const char* ext : {".ogg", ".wav", ".mp3"}) candidates.push_back(key + ext);
  AudioClipPtr clip;
  for (const std::string& c : candidates) {
    if (!Assets::Exists(c)) continue;
    if (auto full = Assets::FullPath(c)) {
      std::string name = key.substr(slash == std::string::npos ? 0 : slash + 1);
      clip = FromRw(SDL_RWFromFile(full->c_str(), "rb"), name);
      break;
    }
  }
  if (!clip) log::Error("audio: clip not found: " + key);
  // A null is cached too and hides a file that appears later, until ClearClipCache or CloseDevice
  // empties the map.
  s.clips[key] = clip;
  return clip;
}

AudioClipPtr LoadClipFile(const std::string& filePath, std::string name) {
  if (name.empty()) {
    auto slash = filePath.find_last_of('/');
    name = filePath.substr(slash == std::string::npos ? 0 : slash + 1);
    if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  }
  SDL_RWops* rw = SDL_RWFromFile(filePath.c_str(), "rb");
  if (!rw) {
    log::Error("audio: cannot open " + filePath);
    return nullptr;
  }
  return FromRw(rw, std::move(name));
}

AudioClipPtr LoadClipBytes(const std::vector<std::uint8_t>& bytes, std::string name) {
  if (bytes.empty()) return nullptr;
  return FromRw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), std::move(name));
}

void ClearClipCache() { S().clips.clear(); }

// Returns the new voice's id, or 0 for a null clip. When no mixer channel is free, the voice still
// exists and is recorded, but it is timed by the clock and not heard.
int StartVoice(const AudioClipPtr& clip, float volume, bool loop, Kind kind) {
  if (!clip) return 0;
  State& s = S();
  volume = Clamp(volume);
  int id = s.nextVoice++;
  Voice v{clip, kind, volume, loop};
  if (s.device && clip->chunk()) {
    v.channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip->chunk()), loop ? -1 : 0);
    if (v.channel >= 0 && v.channel < kMixerChannels) {
      s.channelOwner[v.channel] = id;
      ApplyVolume(v);
    } else {
      v.channel = -1;
    }
  }
  s.voices[id] = v;
  s.played.push_back({clip->name(), volume, kind, Now(), loop});
  return id;
}

void StopVoice(int id) {
  State& s = S();
  Voice* v = Find(id);
  if (!v) return;
  if (s.device && v->channel >= 0 && s.channelOwner[v->channel] == id) {
    Mix_HaltChannel(v->channel);
    s.channelOwner[v->channel] = 0;
  }
  s.voices.erase(id);
}

void PauseVoice(int id, bool paused) {
  State& s = S();
  Voice* v = Find(id);
  if (!v || v->paused == paused) return;
  v->paused = paused;
  if (s.device && v->channel >= 0 && s.channelOwner[v->channel] == id) {
    if (paused)
      Mix_Pause(v->channel);
    else
      Mix_Resume(v->channel);
  }
}

void SetVoiceVolume(int id, float volume) {
  if (Voice* v = Find(id)) {
    v->volume = Clamp(volume);
    ApplyVolume(*v);
  }
}

bool IsVoicePlaying(int id) { return Find(id) != nullptr; }

double VoicePosition(int id) {
  Voice* v = Find(id);
  return v ? v->position : 0;
}

void Advance(float seconds) {
  State& s = S();
  if (!(seconds > 0)) seconds = 0;
  std::vector<int> ended;
  for (auto& [id, v] : s.voices) {
    if (v.paused) continue;
    v.position += seconds;
    float length = v.clip->length();
    bool finished;
    if (s.device && v.channel >= 0) {
      // The mixer decides when a heard one-shot ends. A changed owner also means the end, since
      // the mixer hands out a channel again only once its sound is over.
      finished = !v.loop && (s.channelOwner[v.channel] != id || !Mix_Playing(v.channel));
      if (v.loop && length > 0) v.position = std::fmod(v.position, length);
    } else if (v.loop) {
      finished = false;
      // Keeps the position inside the clip: 2.2 s into a 2 s loop becomes 0.2. A zero length would
      // make fmod return NaN.
      if (length > 0) v.position = std::fmod(v.position, length);
    } else {
      // The small tolerance lets summed frame times that land just short of the length count as
      // the end.
      finished = v.position >= length - 1e-6;
    }
    if (finished) ended.push_back(id);
  }
  // Erased in a second pass, as removing a map entry inside the loop above would break its
  // iterator.
  for (int id : ended) {
    Voice* v = Find(id);
    if (v && v->channel >= 0 && s.channelOwner[v->channel] == id) s.channelOwner[v->channel] = 0;
    s.voices.erase(id);
  }
  std::erase_if(s.effects, [](int id) { return !Find(id); });
}

// ---- music

void PlayMusic(const AudioClipPtr& clip, bool loop, float volume) {
  State& s = S();
  s.musicVolume = Clamp(volume);
  if (!clip) {
    StopMusic();
    return;
  }
  // Clips are compared by pointer, which LoadClip's cache keeps the same for the same path. Asking
  // again for the current track therefore does not start it over.
  if (s.music == clip && IsVoicePlaying(s.musicVoice)) {
    SetVoiceVolume(s.musicVoice, MusicOutputVolume());
    if (Voice* v = Find(s.musicVoice)) v->loop = loop;
    return;
  }
  StopVoice(s.musicVoice);
  s.music = clip;
  s.musicPaused = false;
  s.musicVoice = StartVoice(clip, MusicOutputVolume(), loop, Kind::Music);
}

void StopMusic() {
  State& s = S();
  StopVoice(s.musicVoice);
  s.musicVoice = 0;
  s.music.reset();
  s.musicPaused = false;
}

void PauseMusic() {
  PauseVoice(S().musicVoice, true);
  S().musicPaused = IsVoicePlaying(S().musicVoice);
}

void ResumeMusic() {
  PauseVoice(S().musicVoice, false);
  S().musicPaused = false;
}

void SetMusicVolume(float volume) {
  S().musicVolume = Clamp(volume);
  SetVoiceVolume(S().musicVoice, MusicOutputVolume());
}

float MusicVolume() { return S().musicVolume; }

void SetMusicMuted(bool muted) {
  S().musicMuted = muted;
  SetVoiceVolume(S().musicVoice, MusicOutputVolume());
}

bool MusicMuted() { return S().musicMuted; }

// A track that ran out leaves s.music set, so the voice is checked first.
AudioClipPtr CurrentMusic() { return IsVoicePlaying(S().musicVoice) ? S().music : nullptr; }

bool IsMusicPlaying() { return IsVoicePlaying(S().musicVoice) && !S().musicPaused; }

// ---- effects

void PlayEffect(const AudioClipPtr& clip, float volume) {
  State& s = S();
  if (!clip || s.effectsMuted) return;
  std::erase_if(s.effects, [](int id) { return !Find(id); });
  // A loop, because the pool may have been made smaller: with 10 playing and a new size of 4, 7
  // are stopped, and the new effect makes 4.
  while (!s.effects.empty() && static_cast<int>(s.effects.size()) >= s.poolSize) {
    StopVoice(s.effects.front());
    s.effects.erase(s.effects.begin());
  }
  if (int id = StartVoice(clip, volume, false, Kind::Effect)) s.effects.push_back(id);
}

void StopAllEffects() {
  State& s = S();
  for (int id : s.effects) StopVoice(id);
  s.effects.clear();
}

void SetEffectsMuted(bool muted) {
  S().effectsMuted = muted;
  if (muted) StopAllEffects();
}

bool EffectsMuted() { return S().effectsMuted; }

void SetEffectPoolSize(int voices) { S().poolSize = std::clamp(voices, 1, kMixerChannels); }

// Counts only voices started by PlayEffect; those of AudioSource, one-shots included, are outside
// the pool, and SetEffectsMuted does not touch them.
int PlayingEffects() {
  std::erase_if(S().effects, [](int id) { return !Find(id); });
  return static_cast<int>(S().effects.size());
}

const std::vector<PlayRecord>& Played() { return S().played; }
void ClearPlayed() { S().played.clear(); }

void RegisterTemplateComponents() {
  Template::RegisterComponent("AudioSource", [](GameObject& o, const nlohmann::json& f) -> Component* {
    auto* a = o.AddComponent<AudioSource>();
    if (auto it = f.find("clip"); it != f.end() && it->is_string()) a->clip = LoadClip(it->get<std::string>());
    // A field that is absent or of the wrong JSON type leaves the component's own default.
    auto num = [&](const char* key, float fb) {
      auto it = f.find(key);
      return it != f.end() && it->is_number() ? it->get<float>() : fb;
    };
    auto flag = [&](const char* key, bool fb) {
      auto it = f.find(key);
      return it != f.end() && it->is_boolean() ? it->get<bool>() : fb;
    };
    a->loop = flag("loop", a->loop);
    a->volume = Clamp(num("volume", a->volume));
    a->pitch = num("pitch", a->pitch);
    a->mute = flag("mute", a->mute);
    a->playOnAwake = flag("playOnAwake", a->playOnAwake);
    // This only tags the play records; the voice still belongs to the source, so PauseMusic and
    // SetMusicVolume do not reach it.
    if (flag("music", false)) a->kind = Kind::Music;
    return a;
  });
}

}  // namespace audio

// ---- AudioSource -----------------------------------------------------------------------------------------

void AudioSource::Play() {
  audio::StopVoice(voice_);
  paused_ = false;
  // Mute is read here, in SetVolume and in PlayOneShot, so changing the field alone does not alter
  // a voice already running.
  voice_ = audio::StartVoice(clip, mute ? 0.f : volume, loop, kind);
}

void AudioSource::Stop() {
  audio::StopVoice(voice_);
  voice_ = 0;
  paused_ = false;
}

void AudioSource::Pause() {
  if (!audio::IsVoicePlaying(voice_)) return;
  audio::PauseVoice(voice_, true);
  paused_ = true;
}

void AudioSource::UnPause() {
  audio::PauseVoice(voice_, false);
  paused_ = false;
}

bool AudioSource::isPlaying() const { return !paused_ && audio::IsVoicePlaying(voice_); }

float AudioSource::time() const { return static_cast<float>(audio::VoicePosition(voice_)); }

void AudioSource::SetVolume(float v) {
  volume = Clamp(v);
  audio::SetVoiceVolume(voice_, mute ? 0.f : volume);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  // The id is dropped, so Stop and OnDisable do not cut a one-shot. Volume 0.5 with scale 0.5
  // plays at 0.25.
  audio::StartVoice(oneShot, (mute ? 0.f : volume) * Clamp(volumeScale), false, audio::Kind::Effect);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Changes nothing if OnDisable ran first, as Stop has set the id to 0 by then.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
