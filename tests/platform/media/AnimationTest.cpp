/*
 * Builds objects from JSON templates and checks how Animation turns keyed clips into position,
 * scale, rotation and colour. Most checks drive the clip by hand with Simulate or Sample, which
 * gives exact times; the stop test lets engine frames do it. The last test covers the
 * BoxCollider2D fields read from the same kind of template.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/fx/Animation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/tween/MediaModule.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiModule.h"

using namespace engine;
using nlohmann::json;

namespace {

class AnimationTest : public ::testing::Test {
 protected:
  // Both modules are installed before a template is built, since the templates use components from
  // each.
  void SetUp() override {
    InstallUi();
    InstallMedia(engine);
  }
  Engine engine;
};

GameObject* FromJson(const char* text) { return Template::Instantiate(json::parse(text), nullptr, false); }

// A key starts with its time in seconds. Position adds x and y, rotation adds degrees about z, and
// scale takes one number for both axes or two separate ones, as in "flash".
constexpr const char* kBob = R"({"name": "Bob", "rect": {"size": [10, 10]},
  "components": [{"type": "Image"},
    {"type": "Animation", "playAutomatically": "idle", "clips": {
      "idle": {"duration": 2, "loop": true, "position": [[0, 0, 0], [1, 0, 20], [2, 0, 0]],
               "scale": [[0, 1], [1, 2]], "rotation": [[0, 0], [2, 90]]},
      "flash": {"duration": 1, "color": [[0, "#ffffff00"], [1, "#ff0000ff"]], "scale": [[0, 1, 3]]}}}]})";

}  // namespace

// Keys are sampled linearly; a looping clip wraps, a one-shot holds its last key and stops.
TEST_F(AnimationTest, ClipsSampleTheirKeysLoopOrHold) {
  GameObject* bob = FromJson(kBob);
  auto* anim = bob->GetComponent<Animation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->IsPlaying("idle"));  // played when enabled
  anim->Simulate(0.5f);
  // A quarter of the 2-second clip: y is halfway from 0 to 20, scale halfway from 1 to 2, and
  // rotation 90 * 0.25 = 22.5.
  EXPECT_NEAR(bob->transform().localPosition().y, 10, 1e-3);
  EXPECT_NEAR(bob->transform().localScale().x, 1.5, 1e-3);
  EXPECT_NEAR(bob->transform().localEulerAngles().z, 22.5, 1e-3);
  anim->Simulate(2.0f);  // 2.5 s: the loop wraps to 0.5 s
  EXPECT_NEAR(bob->transform().localPosition().y, 10, 1e-3);
  EXPECT_NEAR(bob->transform().localScale().x, 1.5, 1e-3);
  anim->Simulate(1.0f);  // 1.5 s: after the last scale key the value holds
  EXPECT_NEAR(bob->transform().localScale().x, 2, 1e-3);

  ASSERT_TRUE(anim->Play("flash"));
  auto* image = bob->GetComponent<Graphic>();
  // Play applies the first keys at once, before any time has passed.
  EXPECT_EQ(image->color(), (Color{1, 1, 1, 0}));
  EXPECT_EQ(bob->transform().localScale(), (Vec3{1, 3, 1}));
  anim->Simulate(0.5f);
  EXPECT_NEAR(image->color().g, 0.5, 1e-3);
  // The time reaches 1.25 of 1 second, so the one-shot clip stops on its last colour.
  anim->Simulate(0.75f);
  EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
  EXPECT_FALSE(anim->isPlaying());
}

// Stop holds what is shown; the engine's frames drive a playing clip; an unknown clip plays nothing.
TEST_F(AnimationTest, StopHoldsAndUnknownClipsAreRefused) {
  GameObject* bob = FromJson(kBob);
  auto* anim = bob->GetComponent<Animation>();
  engine.Advance(0.5);
  float y = bob->transform().localPosition().y;
  EXPECT_GT(y, 5);
  anim->Stop();
  engine.Advance(0.5);
  EXPECT_FLOAT_EQ(bob->transform().localPosition().y, y);
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_FALSE(anim->isPlaying());
  // A refused Play leaves the current clip name as it was.
  EXPECT_EQ(anim->currentClip(), "idle");
}

// Bad keys are skipped, the rest of the clip stays usable.
TEST_F(AnimationTest, UnreadableKeysAreSkipped) {
  GameObject* o = FromJson(R"({"name": "O", "components": [{"type": "Animation", "clips": {
      "c": {"duration": 1, "position": [[0, 0, 0], "bad", [1, "x", 2], [1, 4, 8]], "rotation": 5}}}]})");
  auto* anim = o->GetComponent<Animation>();
  // Checked first because operator[] below would silently create a missing clip.
  ASSERT_EQ(anim->clips.count("c"), 1u);
  // The bare string and the key with a non-numeric x are dropped, leaving those at 0 and 1
  // seconds.
  EXPECT_EQ(anim->clips["c"].position.size(), 2u);
  EXPECT_TRUE(anim->clips["c"].rotation.empty());
  EXPECT_FALSE(anim->isPlaying());
  // Sample poses the object without playing the clip.
  anim->Sample("c", 1);
  EXPECT_EQ(o->transform().localPosition(), (Vec3{4, 8, 0}));
}

TEST_F(AnimationTest, BoxColliderReadsItsRectAndSwitch) {
  GameObject* o = FromJson(R"({"name": "Pointer", "components": [
      {"type": "BoxCollider2D", "size": [40, 90], "offset": [0, -10], "enabled": false}]})");
  auto* c = o->GetComponent<BoxCollider2D>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->size, (Vec2{40, 90}));
  EXPECT_EQ(c->offset, (Vec2{0, -10}));
  EXPECT_FALSE(c->enabled());
  c->SetEnabled(true);
  EXPECT_TRUE(c->enabled());
}
