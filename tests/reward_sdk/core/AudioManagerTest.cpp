/*
 * Plays sounds through a pool of sources and checks when sources are added, freed, reused and
 * destroyed. A play takes a free source or adds one, and the SDK timers give it back once the
 * clip's length has passed, so time must be advanced for anything to be freed. The looping music
 * has a source of its own.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/time/TimerManager.h"

namespace sdk = Drelmo::Sorvik::QXSDK;
using sdk::AudioManager;

namespace {

// The player on its object, ticked by the SDK timers each frame as the host object does.
class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::TimerManager::Instance().Reset();
    engine::audio::ClearPlayed();
    // Without this tick the SDK timers would not advance with the engine, and no source would come
    // back to the pool.
    hook = engine.AddHook(engine::Engine::Phase::AfterUpdate, [] { sdk::TimerManager::Instance().DoUpdate(); });
    player = &AudioManager::Create();
  }
  void TearDown() override {
    engine.RemoveHook(hook);
    sdk::TimerManager::Instance().Reset();
    // The registry is static, so a test's own clip list would otherwise stay in place for the next
    // test.
    AudioManager::registry = AudioManager::DefaultRegistry;
  }
  // Counts busy and free sources alike, which shows whether the pool grew.
  size_t Sources() { return player->gameObject()->GetComponentsInChildren<engine::AudioSource>(true).size(); }

  engine::Engine engine;
  AudioManager* player = nullptr;
  int hook = 0;
};

}  // namespace

TEST_F(AudioManagerTest, PoolGrowsToTheOverlapAndIsReused) {
  EXPECT_EQ(&AudioManager::Create(), player);
  player->SoundPlay("GameAward");  // 0.6 s
  player->SoundPlay("GameEnsure");  // 0.2 s
  player->SoundPlay("GameWheel");   // 0.8 s
  EXPECT_EQ(Sources(), 3u);
  EXPECT_EQ(engine::audio::Played().size(), 3u);
  EXPECT_EQ(engine::audio::Played()[0].clip, "GameAward");
  // One second is past the longest clip, 0.8, so all three sources are free.
  engine.Advance(1);
  EXPECT_EQ(player->FreeSourceCount(), 3u);
  EXPECT_EQ(player->BusySourceCount(), 0u);
  player->SoundPlay("GameCancel");
  player->SoundPlay("GameSettle");
  EXPECT_EQ(Sources(), 3u);  // reused, last freed first
  EXPECT_EQ(player->FreeSourceCount(), 1u);

  // An unknown name plays nothing: the record stays at the 3 + 2 sounds above.
  player->SoundPlay("NoSuchSound");
  EXPECT_EQ(engine::audio::Played().size(), 5u);
}

TEST_F(AudioManagerTest, SourceReturnsAtTheFirstFrameAfterItsClip) {
  auto clip = std::make_shared<engine::AudioClip>("blip", nullptr, 0.4f);
  // The player already exists here, so the clip is found only because the registry is read after
  // its creation.
  AudioManager::registry = [clip] { return AudioManager::Registry{{"Blip", clip}}; };
  player->SoundPlay("Blip");
  // 0.38 seconds are just short of the 0.4 second clip, and the further 0.04 take it past the end.
  engine.Advance(0.38);
  EXPECT_EQ(player->FreeSourceCount(), 0u);
  engine.Advance(0.04);
  EXPECT_EQ(player->FreeSourceCount(), 1u);
}

TEST_F(AudioManagerTest, ClearKeepsTheLoopingMusicAndStopDestroysByName) {
  player->BGMPlay("GameWheel", 0.5f, true);
  ASSERT_NE(player->BGMAudioSource(), nullptr);
  EXPECT_EQ(player->BGMAudioSource()->gameObject()->name(), "LoopSound");
  player->SoundPlay("GameAward");
  player->SoundPlay("GameSettle");
  player->SoundStop("GameAward");
  engine.StepFrames(1);
  // Three sources were in use, the music and two sounds; stopping one by name leaves two, and the
  // clear leaves the music.
  EXPECT_EQ(Sources(), 2u);
  player->SoundClear();
  engine.StepFrames(1);
  EXPECT_EQ(Sources(), 1u);
  EXPECT_NE(player->BGMAudioSource(), nullptr);
  EXPECT_EQ(player->BusySourceCount(), 0u);
}
