/*
 * Checks the ParticleSystem, SkeletonGraphic and SpriteAnimation components by stepping an Engine
 * and reading their state at chosen frames. An engine frame is 1/45 s, so times turn into frame
 * counts: 0.2 s is 9 frames and 1 s is 45. A test builds its object from JSON or with
 * AddComponent, steps the engine, then compares counts, sprite names or completion callbacks.
 * Several tests look at the frame before an event as well as the event's own frame, so a shift of
 * one frame shows up.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/fx/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/tween/MediaModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

using namespace engine;
using nlohmann::json;

namespace {

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallMedia(engine); }
  Engine engine;
};

// json::parse throws on malformed text, so a slip in a raw string ends the test with an exception.
// Well-formed JSON with wrong types gets through, which BadFieldsFallBackToDefaults relies on.
GameObject* FromJson(const char* text) { return Template::Instantiate(json::parse(text), nullptr, false); }

}  // namespace

// Particles age from the frame that emits them. The first 30 appear on frame 1 and live 2 s = 90
// frames, so they go on frame 91; the 10 of the second burst appear on frame 23 and go on frame
// 113.
TEST_F(EffectsTest, ParticleBurstsAndContinuousEmission) {
  GameObject* root = FromJson(R"({"name": "RedBurst", "components": [{"type": "ParticleSystem",
      "duration": 1, "looping": false, "startLifetime": 2, "rate": 0,
      "bursts": [{"time": 0, "count": 30}, {"time": 0.5, "count": 10}], "scalingMode": "Local", "sortingOrder": 5}]})");
  auto* ps = root->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->scalingMode, ParticleSystemScalingMode::Local);
  EXPECT_EQ(ps->sortingOrder, 5);
  EXPECT_TRUE(ps->isPlaying());  // plays on awake
  engine.StepFrames(1);
  EXPECT_EQ(ps->particleCount(), 30);
  engine.StepFrames(21);  // 0.489 s
  EXPECT_EQ(ps->particleCount(), 30);
  engine.StepFrames(1);  // 0.511 s: the second burst
  EXPECT_EQ(ps->particleCount(), 40);
  engine.StepFrames(45);  // the cycle is over, nothing more is emitted
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 40);
  engine.StepFrames(23);  // frame 91: the first burst has lived its 2 s
  EXPECT_EQ(ps->particleCount(), 10);
  engine.StepFrames(22);  // frame 113: so has the second
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());

  // Continuous emission, and hiding the object clears and stops it.
  ps->bursts.clear();
  // 45 a second is one particle per engine frame, so the count can be compared directly with the
  // frames stepped. The tolerance of 1 leaves room for rounding.
  ps->rateOverTime = 45;
  ps->looping = true;
  ps->Play();
  engine.StepFrames(45);
  EXPECT_NEAR(ps->particleCount(), 45, 1);
  root->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  engine.StepFrames(5);
  EXPECT_EQ(ps->particleCount(), 0);
  // Showing the object again restarts emission without a Play call, and from an empty system: 9
  // frames give about 9 particles, not 45 + 9.
  root->SetActive(true);
  engine.StepFrames(9);
  EXPECT_NEAR(ps->particleCount(), 9, 1);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->maxParticles = 5;
  // Emit works on a stopped system, but maxParticles caps it: 50 asked for, 5 alive.
  ps->Emit(50);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(EffectsTest, ParticleScaleModesAndSearchIncludingInactive) {
  GameObject* root = GameObject::Create("Link");
  root->transform().SetLocalScale({2, 2, 1});
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", root);
  auto* pa = a->AddComponent<ParticleSystem>();
  auto* pb = b->AddComponent<ParticleSystem>();
  // B is hidden before the search, so the expected size of 2 shows that InChildren returns
  // inactive systems too.
  b->SetActive(false);
  auto all = ParticleSystem::InChildren(*root);
  ASSERT_EQ(all.size(), 2u);
  for (auto* ps : all) {
    ps->scalingMode = ParticleSystemScalingMode::Local;
    ps->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  }
  // Local uses the system's own scale and ignores the parent's 2; Hierarchy multiplies them, 0.1 *
  // 2 = 0.2.
  EXPECT_NEAR(pa->DrawScale().x, 0.1f, 1e-6);
  pb->scalingMode = ParticleSystemScalingMode::Hierarchy;
  EXPECT_NEAR(pb->DrawScale().x, 0.2f, 1e-6);
}

TEST_F(EffectsTest, ParticleViewsAreImagesUnderTheSystem) {
  GameObject* root = FromJson(R"({"name": "Sparks", "components": [{"type": "ParticleSystem",
      "sprite": "fx/particle/spark", "bursts": [{"time": 0, "count": 3}], "rate": 0, "startLifetime": 0.2}]})");
  engine.StepFrames(1);
  ASSERT_EQ(root->childCount(), 3u);
  auto* image = root->child(0)->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->sprite(), nullptr);
  EXPECT_FALSE(image->raycastTarget());
  engine.StepFrames(10);
  // The lifetime of 0.2 s is 9 frames, so by frame 11 the particles are dead. Their image objects
  // stay as children and are only switched off, which is why child(0) can still be read.
  EXPECT_FALSE(root->child(0)->activeSelf());
  EXPECT_EQ(root->GetComponent<Canvas>(), nullptr);  // default sorting: drawn with its parent

  // A sorting order puts the particles on their own overriding canvas.
  auto* ps = root->GetComponent<ParticleSystem>();
  ps->sortingOrder = 7;
  ps->Emit(2);
  engine.StepFrames(1);
  auto* canvas = root->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), 7);
}

TEST_F(EffectsTest, SkeletonRaisesCompleteWithTheAnimationName) {
  GameObject* mascot = FromJson(R"({"name": "Mascot", "components": [{"type": "SkeletonGraphic",
      "skeleton": "fx/mascot/skeleton", "startingAnimation": "normal", "loop": true}]})");
  auto* sk = mascot->GetComponent<SkeletonGraphic>();
  ASSERT_NE(sk, nullptr);
  ASSERT_NE(sk->GetCurrent(0), nullptr);
  EXPECT_EQ(sk->GetCurrent(0)->animation, "normal");
  EXPECT_FLOAT_EQ(sk->AnimationDuration("applaud"), 1.0f);

  std::vector<std::pair<std::string, int>> completes;
  // The listener starts another animation from inside the completion callback, so the track is
  // replaced while the component is still reporting on it. The frame number is stored to check the
  // exact moment.
  sk->AddCompleteListener([&](const SkeletonGraphic::TrackEntry& e) {
    completes.emplace_back(e.animation, static_cast<int>(Time::frameCount()));
    if (e.animation == "applaud") sk->SetAnimation(0, "normal", true);
  });
  engine.StepFrames(54);  // "normal" lasts 1.2 s and loops
  ASSERT_EQ(completes.size(), 1u);
  EXPECT_EQ(completes[0], (std::pair<std::string, int>{"normal", 54}));

  int start = static_cast<int>(Time::frameCount());
  ASSERT_NE(sk->SetAnimation(0, "applaud", false), nullptr);
  EXPECT_EQ(sk->currentSprite(), "fx/mascot/applaud_0");
  engine.StepFrames(12);  // a quarter in: the second of four frames
  EXPECT_EQ(sk->currentSprite(), "fx/mascot/applaud_1");
  // 12 + 32 = 44 frames are 0.978 s, one frame short of the end, so there is no completion yet.
  engine.StepFrames(32);
  EXPECT_EQ(completes.size(), 1u);
  engine.StepFrames(1);  // 1.0 s
  ASSERT_EQ(completes.size(), 2u);
  EXPECT_EQ(completes[1], (std::pair<std::string, int>{"applaud", start + 45}));
  EXPECT_EQ(sk->GetCurrent(0)->animation, "normal");
  EXPECT_TRUE(sk->GetCurrent(0)->loop);
  engine.StepFrames(54);
  ASSERT_EQ(completes.size(), 3u);
  EXPECT_EQ(completes[2].first, "normal");

  EXPECT_EQ(sk->SetAnimation(0, "dance", false), nullptr);  // unknown: logged, nothing changes
  EXPECT_EQ(sk->GetCurrent(0)->animation, "normal");
  auto* image = mascot->GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image->sprite(), nullptr);
}

TEST_F(EffectsTest, SkeletonQueueAndOneShotCompletesOnce) {
  GameObject* o = GameObject::Create("Fx");
  auto* sk = o->AddComponent<SkeletonGraphic>();
  // Animations are put straight into the map with little more than a duration, so the queue can be
  // tested without loading a skeleton.
  sk->animations["boom"] = {0.2f, {}};
  sk->animations["idle"] = {0.4f, {}};
  std::vector<std::string> names;
  sk->AddCompleteListener([&](const SkeletonGraphic::TrackEntry& e) { names.push_back(e.animation); });
  sk->SetAnimation(0, "boom", false);
  sk->AddAnimation(0, "idle", false, 0.2f);
  engine.StepFrames(9);
  EXPECT_EQ(names, (std::vector<std::string>{"boom"}));
  EXPECT_EQ(sk->GetCurrent(0)->animation, "idle");
  engine.StepFrames(9 + 18);  // the delay, then 0.4 s
  EXPECT_EQ(names, (std::vector<std::string>{"boom", "idle"}));
  engine.StepFrames(45);
  EXPECT_EQ(names.size(), 2u);
}

TEST_F(EffectsTest, SpriteAnimationClips) {
  GameObject* o = FromJson(R"({"name": "Light", "components": [{"type": "SpriteAnimation", "playAutomatically": false,
      "clips": {"light": {"frames": ["fx/particle/spark", "fx/particle/star"], "frameRate": 9, "loop": true},
                "once": {"frames": ["fx/particle/star", "fx/particle/spark", "fx/particle/star"], "frameRate": 15,
                         "loop": false}}}]})");
  auto* anim = o->GetComponent<SpriteAnimation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_FALSE(anim->isPlaying());
  std::vector<std::string> done;
  anim->onComplete = [&](const std::string& name) { done.push_back(name); };
  ASSERT_TRUE(anim->Play("light"));
  EXPECT_EQ(anim->currentSprite(), "fx/particle/spark");
  engine.StepFrames(5);  // one frame lasts 1/9 s = 5 engine frames
  EXPECT_EQ(anim->currentSprite(), "fx/particle/star");
  engine.StepFrames(5);
  EXPECT_EQ(anim->currentFrame(), 0);
  ASSERT_TRUE(anim->Play("once"));
  engine.StepFrames(8);
  EXPECT_TRUE(done.empty());
  engine.StepFrames(1);  // 3 frames at 15 fps = 0.2 s
  EXPECT_EQ(done, (std::vector<std::string>{"once"}));
  EXPECT_FALSE(anim->isPlaying());
  // A finished one-shot rests on its last picture, index 2, rather than returning to the first.
  EXPECT_EQ(anim->currentFrame(), 2);
  EXPECT_FALSE(anim->Play("missing"));
}

// Wrong types are replaced or dropped one field at a time, and the component is still created. In
// bursts the object with bad values stays, its count of -4 raised to 0, while the bare 7 is
// dropped, leaving one entry; in frames the number 1 is dropped and the sprite name kept.
TEST_F(EffectsTest, BadFieldsFallBackToDefaults) {
  GameObject* o = FromJson(R"({"name": "Odd", "components": [
      {"type": "ParticleSystem", "duration": "long", "bursts": [{"time": "x", "count": -4}, 7], "startSize": "big"},
      {"type": "SkeletonGraphic", "skeleton": "fx/missing/skeleton", "animations": [1, 2], "startingAnimation": 5},
      {"type": "SpriteAnimation", "clips": {"a": {"frames": [1, "fx/particle/star"], "frameRate": "fast"}}}]})");
  auto* ps = o->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->duration, 1);
  ASSERT_EQ(ps->bursts.size(), 1u);
  EXPECT_EQ(ps->bursts[0].count, 0);
  auto* sk = o->GetComponent<SkeletonGraphic>();
  ASSERT_NE(sk, nullptr);
  EXPECT_TRUE(sk->animations.empty());
  EXPECT_EQ(sk->GetCurrent(0), nullptr);
  auto* anim = o->GetComponent<SpriteAnimation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->clips["a"].frames.size(), 1u);
  // No value is checked after this: stepping must simply get through with components built from
  // bad data.
  engine.StepFrames(10);
}
