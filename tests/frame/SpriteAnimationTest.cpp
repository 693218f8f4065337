/*
 * Steps the sprite players frame by frame and adds the shown sprite's name to a string after each
 * step, so a whole playback is compared at once. Two of the tests configure their object while it
 * is inactive, so that automatic play begins with the frames already set. The remaining tests
 * check touch, curve and child-walk helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/behaviours/AnimationPlayer.h"
#include "frame/behaviours/Bezier.h"
#include "frame/behaviours/SpriteAnimation.h"
#include "frame/behaviours/TouchUtils.h"
#include "frame/behaviours/TransformUtils.h"
#include "platform/scene/Engine.h"

using namespace engine;

namespace {

std::vector<SpritePtr> Frames(int n) {
  std::vector<SpritePtr> out;
  for (int i = 0; i < n; ++i) {
    auto s = std::make_shared<Sprite>();
    s->name = std::to_string(i);
    // Each frame has its own size, so the native size shows which one was applied: frame 0 is 10
    // by 10.
    s->size = {float(10 + i), float(10 + i)};
    out.push_back(s);
  }
  return out;
}
std::string Shown(Image* image) { return image->sprite() ? image->sprite()->name : "-"; }

}  // namespace

TEST(SpriteAnimationTest, StepsWhenMoreThanOneFrameTimeGathered) {
  Engine engine;
  auto* go = GameObject::Create("Anim");
  go->SetActive(false);
  auto* image = go->AddComponent<Image>();
  auto* anim = go->AddComponent<SpriteAnimation>();
  anim->SpriteFrames = Frames(3);
  anim->AutoPlay = true;
  go->SetActive(true);
  std::string seen;
  // Step 3 shows sprite 1, step 6 sprite 2, and step 9 finds no further frame; sprite 0 is never
  // shown.
  for (int i = 0; i < 9; ++i) {
    engine.Step(0.1);
    seen += Shown(image);
  }
  // 0.3 s gathered is the first value above 0.2 s: every third frame.
  EXPECT_EQ(seen, "--1112222");
  EXPECT_FALSE(anim->IsPlaying);  // past the last frame without Loop: stops, the sprite stays
}

TEST(SpriteAnimationTest, ReverseWithoutLoopShowsLastFirst) {
  Engine engine;
  auto* go = GameObject::Create("Anim");
  auto* image = go->AddComponent<Image>();
  auto* anim = go->AddComponent<UISpriteAnimation>();
  anim->ImageSource = image;
  anim->SpriteFrames = Frames(3);
  anim->needNativeSize = true;
  // A frame lasts 0.05 s here, so each 0.1 s step moves on by one frame.
  anim->FPS = 20;
  anim->PlayReverse();
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    engine.Step(0.1);
    seen += Shown(image);
  }
  EXPECT_EQ(seen, "2100");
  EXPECT_FALSE(anim->IsPlaying);
  EXPECT_EQ(image->transform().sizeDelta(), (Vec2{10, 10}));
  anim->Rewind();
  EXPECT_TRUE(anim->IsPlaying);
  EXPECT_EQ(anim->mCurFrame, 0);
}

TEST(SpriteAnimationTest, AnimationPlayerOnceModeCompletesOnce) {
  Engine engine;
  auto* go = GameObject::Create("Player");
  go->SetActive(false);
  auto* image = go->AddComponent<Image>();
  auto* player = go->AddComponent<AnimationPlayer>();
  player->sprit_arr = Frames(3);
  player->Play_Awake = true;
  int completed = 0;
  player->onCompleteEvent = [&] { ++completed; };
  go->SetActive(true);
  EXPECT_EQ(Shown(image), "0");
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    engine.Step(1.0 / 30);
    seen += Shown(image);
  }
  // Sprite 0 is up before the first step; after 1 and 2 the player returns to it and rests.
  EXPECT_EQ(seen, "12000");
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(player->play_state, AnimationPlayer::State::idle);
}

TEST(SmallBehavioursTest, PureHelpers) {
  // The angle is first brought within one turn, -370 to -10 and 400 to 40, so neither limit cuts
  // it.
  EXPECT_FLOAT_EQ(TouchUtils::ClampAngle(-370, -20, 80), -10);
  EXPECT_FLOAT_EQ(TouchUtils::ClampAngle(400, -20, 80), 40);
  EXPECT_TRUE(TouchUtils::isEnlarge({0, 0}, {1, 0}, {0, 0}, {2, 0}));
  EXPECT_EQ(Bezier::calc_combination_number(4, 2), 6u);
  // The result is above 2^53, where a double no longer holds every integer, and 60! would not fit
  // in 64 bits.
  EXPECT_EQ(Bezier::calc_combination_number(60, 30), 118264581564861424ull);
  // Steps of 0.25 give five points from t = 0 to 1, and the end point is added once more.
  auto pts = Bezier::draw_bezier_curves({{0, 0}, {4, 8}}, 2, 0.25f);
  ASSERT_EQ(pts.size(), 6u);
  EXPECT_EQ(pts[1], (Vec2{1, 2}));
  EXPECT_EQ(pts[4], (Vec2{4, 8}));
  EXPECT_EQ(pts[5], (Vec2{4, 8}));
  EXPECT_EQ(Bezier::bezier_interpolation_func(0.5f, {{0, 0}, {2, 2}, {4, 0}}, 3), (Vec2{2, 1}));
}

TEST(SmallBehavioursTest, DescendantWalkIsDepthFirstInChildOrder) {
  Engine engine;
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root);
  GameObject::Create("a1", a)->AddComponent<Image>();
  a->AddComponent<Image>();
  GameObject::Create("b", root)->AddComponent<Image>();
  root->AddComponent<Image>();  // the parent itself is not visited
  std::vector<std::string> names;
  TransformUtils::SetAllComponentItem<Image>(*root, [&](Image& i) { names.push_back(i.gameObject()->name()); });
  // The Image on a was added after the one on a1, yet comes first: the tree decides the order.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "b"}));
}
