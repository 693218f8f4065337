/*
 * Drives the sound component through effects, looped effects and music, then reads back its audio
 * sources and the record of played clips. The fixture opens an in-memory store and clears that
 * record before each test, so saved switches and earlier plays do not carry over. A test that
 * needs a stored setting writes it before Make() adds the component.
 */
#include <gtest/gtest.h>

#include "frame/data/Data.h"
#include "frame/resources/PackedResources.h"
#include "frame/sound/SoundComponent.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/MediaModule.h"

using namespace engine;
using SeType = SoundClassify::SeType;
using BGMType = SoundClassify::BGMType;

namespace {

class SoundComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::OpenInMemory();
    audio::ClearPlayed();
    // The engine is a member of the fixture, so it already exists when SetUp installs the media
    // module on it.
    InstallMedia(engine);
  }
  void TearDown() override { KeyValueStore::Close(); }
  SoundComponent* Make() { return GameObject::Create("Init")->AddComponent<SoundComponent>(); }
  int PlayingEffects(SoundComponent* s) {
    int n = 0;
    // An empty reference counts as not playing.
    for (auto& ref : s->ses()) n += ref && ref->isPlaying();
    return n;
  }
  Engine engine;
};

}  // namespace

TEST_F(SoundComponentTest, EffectSourcesGrowOnlyWhenAllPlay) {
  auto* sound = Make();
  EXPECT_EQ(SoundComponent::Instance(), sound);
  sound->PlaySe(SeType::None, 1);
  EXPECT_TRUE(sound->ses().empty());
  sound->PlaySe(SeType::Boom1, 1);
  sound->PlaySe(SeType::Boom1, 0.5f);  // the first still plays: a second source
  ASSERT_EQ(sound->ses().size(), 2u);
  EXPECT_EQ(sound->ses()[1]->volume, 0.5f);
  engine.Advance(0.5);  // both clips ended
  sound->PlaySe(SeType::Cool, 1);
  EXPECT_EQ(sound->ses().size(), 2u);
  EXPECT_TRUE(sound->ses()[0]->isPlaying());  // the first idle source in list order
  EXPECT_FALSE(sound->ses()[1]->isPlaying());
  // SeType::None left no source behind, so the two Boom1 plays and Cool account for the three
  // entries.
  ASSERT_GE(audio::Played().size(), 3u);
  EXPECT_EQ(audio::Played().back().clip, "cool.ogg");
}

TEST_F(SoundComponentTest, EffectsOffAtStartMakeNoSource) {
  Data::SetSound(0);
  auto* sound = Make();
  sound->PlaySe(SeType::Boom1, 1);
  sound->PlayLoopSe(SeType::Electricity);
  EXPECT_TRUE(sound->ses().empty());
  sound->SetIsOpenSe(true);
  EXPECT_EQ(Data::Sound(), 1);
  sound->PlayLoopSe(SeType::Electricity);
  sound->PlaySe(SeType::Nice, 1);
  // The loop holds one source and Nice takes a second; stopping the loop leaves Nice alone.
  EXPECT_EQ(PlayingEffects(sound), 2);
  sound->StopLoopSe(SeType::Electricity);
  EXPECT_EQ(PlayingEffects(sound), 1);
  sound->SetIsOpenSe(true);  // turning effects on stops the playing ones too
  EXPECT_EQ(PlayingEffects(sound), 0);
}

TEST_F(SoundComponentTest, MusicSwitchRestartsTheRecordedTrack) {
  auto* sound = Make();
  sound->SetIsOpenBGM(false);
  EXPECT_EQ(Data::Music(), 0);
  sound->PlayBgm(BGMType::BGM2);  // only recorded while music is off
  EXPECT_FALSE(sound->bgm()->isPlaying());
  EXPECT_EQ(sound->bgm()->volume, 0);
  // Turning music on must start the track asked for while it was off, and bring the volume from 0
  // back to 1.
  sound->SetIsOpenBGM(true);
  EXPECT_TRUE(sound->bgm()->isPlaying());
  EXPECT_EQ(sound->bgm()->volume, 1);
  EXPECT_EQ(sound->bgm()->clip->name(), "InitBgm.ogg");
  EXPECT_TRUE(sound->bgm()->loop);

  // The pause window's button flips both switches.
  sound->SetIsOpenSe(!sound->IsOpenSe());
  sound->SetIsOpenBGM(!sound->IsOpenBGM());
  EXPECT_FALSE(sound->IsOpenSe());
  EXPECT_FALSE(sound->bgm()->isPlaying());
  EXPECT_EQ(sound->bgm()->volume, 0);
}

TEST_F(SoundComponentTest, OneSwitchModeAndMissingClipsLookedUpOnce) {
  auto* sound = Make();
  sound->Init(true);
  sound->PlayBgm(BGMType::BGM1);
  EXPECT_TRUE(sound->bgm()->isPlaying());
  sound->SetIsOpenBGM(false);  // the effect switch governs the music
  EXPECT_FALSE(sound->IsOpenSe());
  EXPECT_FALSE(sound->bgm()->isPlaying());

  int reads = 0;
  PackedResources::SetReadObserver([&](const std::string& p) { reads += p.find("NoSuchClip") != std::string::npos; });
  EXPECT_EQ(sound->Clip("NoSuchClip"), nullptr);
  EXPECT_EQ(sound->Clip("NoSuchClip"), nullptr);
  // The observer refers to the local counter, so it is removed before the test returns.
  PackedResources::SetReadObserver({});
  // The second lookup must not read again; zero reads pass too, as a missing clip may be ruled out
  // without one.
  EXPECT_LE(reads, 1);
}
