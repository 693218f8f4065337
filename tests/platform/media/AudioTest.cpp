/*
 * Exercises clip loading, music, pooled effects, the AudioSource component and haptic pulses
 * without a sound device. Playback follows engine time at 45 frames per second, so stepping frames
 * decides when a clip ends. What was started is read back from the Played and Pulses records.
 * These records, the mute switches and the pool size are global, which is why SetUp resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/audio/Haptics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/MediaModule.h"
#include "tests/TestPaths.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  // Sound left over from an earlier test is stopped before the records are cleared, and the pool
  // size and switches go back to known values because some tests change them.
  void SetUp() override {
    InstallMedia(engine);
    audio::StopMusic();
    audio::StopAllEffects();
    audio::SetEffectsMuted(false);
    audio::SetMusicMuted(false);
    audio::SetEffectPoolSize(16);
    audio::ClearPlayed();
    haptics::ClearPulses();
  }
  Engine engine;
};

}  // namespace

TEST_F(AudioTest, ClipsFromAssetsAndFiles) {
  // The later timings assume that no real device is driving playback.
  ASSERT_FALSE(audio::HasDevice());
  AudioClipPtr beep = audio::LoadClip("fx/sounds/beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_NEAR(beep->length(), 0.25f, 0.01f);
  // Compares pointers: a second load returns the same clip object. The name works with or without
  // its extension.
  EXPECT_EQ(audio::LoadClip("fx/sounds/beep"), beep);  // loaded once
  AudioClipPtr loop = audio::LoadClip("fx/sounds/loop.ogg");
  ASSERT_NE(loop, nullptr);
  EXPECT_NEAR(loop->length(), 0.5f, 0.01f);
  EXPECT_EQ(audio::LoadClip("fx/sounds/none"), nullptr);
  // A path leading out of the assets folder yields null, just like a missing clip.
  EXPECT_EQ(audio::LoadClip("../outside"), nullptr);
  // A downloaded file, read from disk.
  std::string path = SourcePath("/assets/fx/sounds/pop.ogg");
  AudioClipPtr pop = audio::LoadClipFile(path);
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->name(), "pop");
  EXPECT_NEAR(pop->length(), 0.1f, 0.01f);
  EXPECT_EQ(audio::LoadClipFile("/nonexistent/a.ogg"), nullptr);
  EXPECT_EQ(audio::LoadClipBytes({1, 2, 3, 4}, "junk"), nullptr);
}

TEST_F(AudioTest, MusicSwitchIsRecorded) {
  AudioClipPtr a = audio::LoadClip("fx/sounds/loop");
  AudioClipPtr b = audio::LoadClip("fx/sounds/beep");
  engine.StepFrames(3);
  audio::PlayMusic(a);
  audio::PlayMusic(a, true, 0.5f);  // the same track keeps playing, at the new volume
  ASSERT_EQ(audio::Played().size(), 1u);
  const audio::PlayRecord& first = audio::Played()[0];
  EXPECT_EQ(first.clip, "loop");
  EXPECT_EQ(first.kind, audio::Kind::Music);
  EXPECT_TRUE(first.loop);
  // Three frames were stepped before the first play, so its time is 3/45, about 0.067 seconds.
  EXPECT_NEAR(first.time, 3.0 / 45, 1e-9);
  engine.StepFrames(45);  // loops past its length
  EXPECT_TRUE(audio::IsMusicPlaying());
  audio::SetMusicMuted(true);
  // Muting silences the track but does not stop it.
  EXPECT_TRUE(audio::IsMusicPlaying());
  audio::PlayMusic(b, true, 1);
  ASSERT_EQ(audio::Played().size(), 2u);
  EXPECT_EQ(audio::Played()[1].clip, "beep");
  // Music started while muted is still recorded, with volume 0 instead of the requested 1.
  EXPECT_EQ(audio::Played()[1].volume, 0);  // muted
  EXPECT_EQ(audio::CurrentMusic(), b);
  audio::SetMusicMuted(false);
  audio::PauseMusic();
  EXPECT_FALSE(audio::IsMusicPlaying());
  audio::ResumeMusic();
  EXPECT_TRUE(audio::IsMusicPlaying());
  audio::StopMusic();
  EXPECT_FALSE(audio::IsMusicPlaying());
  EXPECT_EQ(audio::CurrentMusic(), nullptr);
}

TEST_F(AudioTest, EffectPoolIsRecordedAndReleased) {
  AudioClipPtr beep = audio::LoadClip("fx/sounds/beep");
  audio::SetEffectPoolSize(3);
  // Four plays in a pool of three: the records keep all four, while the first sound gives up its
  // place to the last.
  for (float v : {1.f, 0.8f, 0.6f, 0.4f}) audio::PlayEffect(beep, v);
  ASSERT_EQ(audio::Played().size(), 4u);
  EXPECT_EQ(audio::Played()[3].volume, 0.4f);
  EXPECT_EQ(audio::Played()[3].kind, audio::Kind::Effect);
  EXPECT_EQ(audio::PlayingEffects(), 3);  // the oldest was cut
  engine.StepFrames(11);                  // 0.244 s
  EXPECT_EQ(audio::PlayingEffects(), 3);
  engine.StepFrames(1);  // 0.267 s: the 0.25 s clip is over
  EXPECT_EQ(audio::PlayingEffects(), 0);

  audio::SetEffectsMuted(true);
  audio::PlayEffect(beep, 1);
  audio::PlayEffect(nullptr, 1);
  // A muted effect leaves no record at all, unlike muted music. The null clip is ignored too.
  EXPECT_EQ(audio::Played().size(), 4u);
  EXPECT_EQ(audio::PlayingEffects(), 0);
}

TEST_F(AudioTest, AudioSourceComponent) {
  GameObject* o = GameObject::Create("AudioManager");
  auto* src = o->AddComponent<AudioSource>();
  EXPECT_FALSE(src->isPlaying());
  src->Play();  // no clip: nothing
  EXPECT_FALSE(src->isPlaying());
  src->clip = audio::LoadClip("fx/sounds/pop");
  src->volume = 0.7f;
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(audio::Played().back().volume, 0.7f);
  engine.StepFrames(5);  // 0.11 s > 0.1 s
  EXPECT_FALSE(src->isPlaying());

  src->loop = true;
  src->Play();
  // 20 frames are 0.44 seconds, over four times the 0.1-second clip, so only looping keeps it
  // playing.
  engine.StepFrames(20);
  EXPECT_TRUE(src->isPlaying());
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  o->Destroy();
  // A frame is stepped after Destroy before checking that the looping sound has gone with its
  // object.
  engine.StepFrames(1);
  EXPECT_EQ(audio::PlayingEffects(), 0);
  // One record per Play that had a clip; the Play without one, the pause and the resume add
  // nothing.
  EXPECT_EQ(audio::Played().size(), 2u);
}

TEST_F(AudioTest, HapticPulsesRespectTheSwitch) {
  engine.StepFrames(2);
  EXPECT_TRUE(haptics::Vibrate(haptics::Pulse::Selection, true));
  // With the switch off the call returns false and records no pulse, so one remains, timed at 2/45
  // seconds.
  EXPECT_FALSE(haptics::Vibrate(haptics::Pulse::Selection, false));
  ASSERT_EQ(haptics::Pulses().size(), 1u);
  EXPECT_EQ(haptics::Pulses()[0].kind, haptics::Pulse::Selection);
  EXPECT_NEAR(haptics::Pulses()[0].time, 2.0 / 45, 1e-9);
}
