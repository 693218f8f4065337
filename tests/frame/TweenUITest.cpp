#include <gtest/gtest.h>

#include "frame/behaviours/KeyInput.h"
#include "frame/tweens/TweenUI.h"
#include "platform/scene/Engine.h"

using namespace engine;

namespace {

class TweenUITest : public ::testing::Test {
 protected:
  TweenUI* Make(bool playAwake, Tweenkind kind = Tweenkind::AnchoredPosition, float seconds = 1) {
    auto* go = GameObject::Create("Panel");
    go->transform().SetAnchoredPosition({5, 5});
    auto* t = go->AddComponent<TweenUI>();
    t->tweenKind = kind;
    t->PlayAwake = playAwake;
    t->StartPoint = {0, 0, 7};
    t->EndPoint = {100, 50, 9};
    t->TimeClamp = seconds;
    t->AddTickStartEvent([this] { ++ends; });
    t->AddTickEndEvent([this] { ++starts; });
    return t;
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.2 + 0.5); ++i) engine.Step(0.2);
  }
  Vec2 Pos(TweenUI* t) { return t->transform().anchoredPosition(); }
  Engine engine;
  int ends = 0, starts = 0;
};

}  // namespace

TEST_F(TweenUITest, ForwardRunAndPlayAwakeOff) {
  auto* idle = Make(false);
  auto* t = Make(true);
  engine.Step(0.1);  // Start: the first step writes the start value
  EXPECT_EQ(Pos(idle), (Vec2{5, 5}));
  EXPECT_EQ(Pos(t), (Vec2{0, 0}));  // z of the points is ignored
  Run(0.4);
  EXPECT_NEAR(Pos(t).x, 40, 0.01);
  EXPECT_EQ(ends, 0);
  Run(1.0);
  EXPECT_GE(Pos(t).x, 100);  // the last write is the one of the last frame, at or past the end
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(t->value_X, 1);
  EXPECT_EQ(Pos(idle), (Vec2{5, 5}));
}

TEST_F(TweenUITest, PlayRestartsAndReverseResumesFromProgress) {
  auto* t = Make(false, Tweenkind::LocalScale, 2);
  engine.Step(0.1);
  t->Play();
  Run(1.0);  // half way
  t->Play();  // restarts from the start value
  EXPECT_EQ(t->value_X, 0);
  EXPECT_EQ(t->transform().localScale(), (Vec3{0, 0, 7}));
  Run(0.8);
  EXPECT_NEAR(t->value_X, 0.4, 1e-4);
  t->PlayReverse();
  Run(0.4);
  EXPECT_NEAR(t->value_X, 0.2, 1e-4);
  Run(0.4);  // 0.4 x 2 s after the reverse began: at the start value
  EXPECT_EQ(starts, 0);
  Run(0.2);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(t->value_X, 0);

  // After a completed forward run the way back takes the full time.
  t->Play();
  Run(2.2);
  ASSERT_EQ(ends, 1);
  t->PlayReverse();
  Run(1.8);
  EXPECT_EQ(starts, 1);
  Run(0.4);
  EXPECT_EQ(starts, 2);
}

TEST_F(TweenUITest, ZeroDurationEndsAtOnceAndKeysPlay) {
  auto* t = Make(false, Tweenkind::LocalPostion, 0);
  engine.Step(0.1);
  KeyInput::Press('B');
  engine.Step(0.1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(t->transform().localPosition(), (Vec3{100, 50, 9}));  // no NaN: the end value
  KeyInput::Press('n');
  engine.Step(0.1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(t->transform().localPosition(), (Vec3{0, 0, 7}));
}
