/*
 * Checks the tween library through what it does to transforms, UI elements and plain values, frame
 * by frame. A tween is made by a free function, set up by chained calls and then moved by
 * StepFrames through the hook that InstallMedia puts on the engine. Many expected numbers rest on
 * 45 frames to the second and a linear ease: a move from 0 to 90 in 1 s gains 2 units a frame, so
 * 9 frames give 18. A running tween is reached through its handle or through its target's address.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/MediaModule.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

using namespace engine;
namespace tw = engine::tween;

namespace {

constexpr float kTol = 1e-3f;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallMedia(engine);
    // EasesAndCurves changes the default ease, so it is set again for each test; otherwise results
    // could depend on the order of the tests.
    tw::SetDefaultEase(tw::Ease::OutQuad);
    object = GameObject::Create("Target");
  }
  Transform& t() { return object->transform(); }
  float x() { return t().localPosition().x; }
  Engine engine;
  GameObject* object = nullptr;
};

}  // namespace

// One pass lasts 1.0 + 0.2 + 0.4 = 1.6 s, which is 72 frames. Insert places its child at an
// absolute time in the pass and adds no length here, since it ends at 0.6 s.
TEST_F(TweenTest, SequenceWithInsertIntervalCallbackAndLoopsLandsOnExactFrames) {
  int callbacks = 0, completes = 0;
  tw::Sequence s = tw::NewSequence();
  s.Append(tw::DOLocalMoveX(t(), 90, 1).SetEase(tw::Ease::Linear))                   // 0.0 .. 1.0
      .AppendInterval(0.2f)                                                           // 1.0 .. 1.2
      .Append(tw::DOScale(t(), 3, 0.4f).SetEase(tw::Ease::Linear))                    // 1.2 .. 1.6
      .Insert(0.2f, tw::DOLocalMoveY(t(), 45, 0.4f).SetEase(tw::Ease::Linear))        // 0.2 .. 0.6
      .AppendCallback([&] { ++callbacks; })                                           // 1.6
      .SetLoops(2, tw::LoopType::Restart)
      .OnComplete([&] { ++completes; });
  EXPECT_FLOAT_EQ(s.Duration(false), 1.6f);

  struct Check {
    int frame;
    float x, y, scale;
    int callbacks;
  };
  // Frames count from the start of the test and must ascend, because the loop steps only the
  // difference. Frame 72 shows the end of the first pass, not the start of the second. At 0.4 s
  // the inserted move is half done, 45 * 0.2 / 0.4 = 22.5.
  const Check checks[] = {
      {9, 18, 0, 1, 0},      // 0.2 s: the inserted move starts
      {18, 36, 22.5f, 1, 0}, // 0.4 s
      {27, 54, 45, 1, 0},    // 0.6 s: the inserted move is done
      {45, 90, 45, 1, 0},    // 1.0 s
      {54, 90, 45, 1, 0},    // 1.2 s: the interval held everything
      {63, 90, 45, 2, 0},    // 1.4 s
      {72, 90, 45, 3, 1},    // 1.6 s: end of the first loop, the callback ran
      {81, 18, 0, 1, 1},     // 0.2 s into the second loop: restarted from the start values
      {144, 90, 45, 3, 2},   // 3.2 s: done
  };
  int frame = 0;
  for (const Check& c : checks) {
    engine.StepFrames(c.frame - frame);
    frame = c.frame;
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    EXPECT_NEAR(x(), c.x, kTol);
    EXPECT_NEAR(t().localPosition().y, c.y, kTol);
    EXPECT_NEAR(t().localScale().x, c.scale, kTol);
    EXPECT_EQ(callbacks, c.callbacks);
  }
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
  engine.StepFrames(10);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(completes, 1);
}

// An ease on the sequence bends the time its children see. At p = 22/45 = 0.489 InQuad gives p * p
// = 0.239, so the linear children stand at about 21.5 and 1.239.
TEST_F(TweenTest, JoinAndSequenceEase) {
  tw::Sequence s = tw::NewSequence();
  s.Append(tw::DOLocalMoveX(t(), 90, 1).SetEase(tw::Ease::Linear))
      .Join(tw::DOScale(t(), 2, 1).SetEase(tw::Ease::Linear))
      .SetEase(tw::Ease::InQuad);
  engine.StepFrames(22);  // ~0.489 s
  float p = 22.f / 45.f;
  EXPECT_NEAR(x(), 90 * p * p, 0.01f);
  EXPECT_NEAR(t().localScale().x, 1 + p * p, 0.01f);
}

// Killing with complete = true moves the tweens to their end and fires OnComplete; with false they
// stay at 90 * 9 / 45 = 18 and fire nothing. The result 2 counts both tweens of A, and B shows
// that other targets are left alone.
TEST_F(TweenTest, KillByTargetMidWay) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "freeze");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    int aCompletes = 0, bCompletes = 0;
    tw::DOLocalMoveX(a->transform(), 90, 1).SetEase(tw::Ease::Linear).OnComplete([&] { ++aCompletes; });
    tw::DOScale(a->transform(), 2, 1).SetEase(tw::Ease::Linear);
    tw::DOLocalMoveX(b->transform(), 90, 1).SetEase(tw::Ease::Linear).OnComplete([&] { ++bCompletes; });
    engine.StepFrames(9);
    EXPECT_TRUE(tw::IsTweening(&a->transform()));
    EXPECT_EQ(tw::Kill(&a->transform(), complete), 2);
    EXPECT_FALSE(tw::IsTweening(&a->transform()));
    float killedAt = a->transform().localPosition().x;
    EXPECT_NEAR(killedAt, complete ? 90 : 18, kTol);
    EXPECT_EQ(aCompletes, complete ? 1 : 0);
    engine.StepFrames(45);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, killedAt);
    EXPECT_EQ(aCompletes, complete ? 1 : 0);
    EXPECT_NEAR(b->transform().localPosition().x, 90, kTol);
    EXPECT_EQ(bCompletes, 1);
  }
}

// Only the child moving this target is removed, hence 1; the sequence keeps running and its other
// child reaches 90.
TEST_F(TweenTest, KillByTargetReachesIntoSequences) {
  GameObject* other = GameObject::Create("Other");
  tw::Sequence s = tw::NewSequence();
  s.Append(tw::DOLocalMoveX(t(), 90, 1).SetEase(tw::Ease::Linear))
      .Join(tw::DOLocalMoveX(other->transform(), 90, 1).SetEase(tw::Ease::Linear));
  engine.StepFrames(9);
  EXPECT_EQ(tw::Kill(&t()), 1);
  engine.StepFrames(45);
  EXPECT_NEAR(x(), 18, kTol);
  EXPECT_NEAR(other->transform().localPosition().x, 90, kTol);
}

TEST_F(TweenTest, LoopTypes) {
  struct Case {
    tw::LoopType type;
    float at63, atEnd;
  };
  // Frame 63 is 1.4 s, 0.4 of the way through the second pass. Restart gives 90 * 0.4 = 36, Yoyo
  // 90 - 36 = 54, and Incremental goes on from the end of the first pass, 90 + 36 = 126.
  const Case cases[] = {
      {tw::LoopType::Restart, 36, 90},
      {tw::LoopType::Yoyo, 54, 0},
      {tw::LoopType::Incremental, 126, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // The tween starts from the current position. Without this reset the Yoyo case would begin at
    // the 90 left by Restart and have no distance to cover.
    t().SetLocalPosition({0, 0, 0});
    int steps = 0;
    auto tween = tw::DOLocalMoveX(t(), 90, 1).SetEase(tw::Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] {
      ++steps;
    });
    engine.StepFrames(45);
    EXPECT_EQ(steps, 1);
    engine.StepFrames(18);  // 1.4 s
    EXPECT_NEAR(x(), c.at63, kTol);
    engine.StepFrames(27);  // 2.0 s
    EXPECT_NEAR(x(), c.atEnd, kTol);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(TweenTest, SequenceYoyoPlaysItsChildrenBackwards) {
  int calls = 0;
  tw::Sequence s = tw::NewSequence();
  s.Append(tw::DOLocalMoveX(t(), 90, 1).SetEase(tw::Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .Append(tw::DOScale(t(), 2, 0.2f).SetEase(tw::Ease::Linear))
      .SetLoops(2, tw::LoopType::Yoyo);
  engine.StepFrames(54);  // 1.2 s: the end of the forward pass
  EXPECT_NEAR(x(), 90, kTol);
  EXPECT_NEAR(t().localScale().x, 2, kTol);
  engine.StepFrames(18);  // 0.4 s back: the scale is undone, the move is half-way back
  // On the way back the children run in reverse order: the first 0.2 s undoes the scale and the
  // next 0.2 s takes 18 off the move, 90 - 18 = 72.
  EXPECT_NEAR(t().localScale().x, 1, kTol);
  EXPECT_NEAR(x(), 72, kTol);
  engine.StepFrames(36);
  EXPECT_NEAR(x(), 0, kTol);
  EXPECT_EQ(calls, 1);  // callbacks fire forwards only
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, InfiniteYoyoKeepsGoingAndCompletesOnRequest) {
  auto pulse = tw::DOScale(t(), 0.75f, 0.8f).SetEase(tw::Ease::Linear).SetLoops(-1, tw::LoopType::Yoyo);
  engine.StepFrames(36 * 3);  // three passes of 0.8 s: ends on the far side
  EXPECT_NEAR(t().localScale().x, 0.75f, kTol);
  engine.StepFrames(36);
  EXPECT_NEAR(t().localScale().x, 1, kTol);
  EXPECT_TRUE(pulse.IsPlaying());
  EXPECT_EQ(pulse.Duration(), -1);
  engine.StepFrames(9);
  // An endless tween has no last pass to jump to, so Complete ends the current one. That is the
  // fifth, a forward pass towards 0.75.
  pulse.Complete();
  EXPECT_NEAR(t().localScale().x, 0.75f, kTol);  // the end of the pass it was in
  engine.StepFrames(1);
  EXPECT_FALSE(pulse.IsActive());
}

// Destroying the target ends its tweens without OnComplete or a further OnUpdate. In the sequence
// only the destroyed object's child drops out; the survivor's child and the callback after it
// still run. 60 frames are 1.33 s, longer than either tween needs.
TEST_F(TweenTest, DestroyedTargetStopsSilently) {
  int completes = 0, updates = 0;
  tw::DOLocalMoveX(t(), 90, 1).OnComplete([&] { ++completes; }).OnUpdate([&] { ++updates; });
  GameObject* survivor = GameObject::Create("Survivor");
  int sequenceCallbacks = 0;
  tw::Sequence s = tw::NewSequence();
  s.Append(tw::DOScale(t(), 2, 0.2f)).Append(tw::DOScale(survivor->transform(), 2, 0.2f)).AppendCallback([&] {
    ++sequenceCallbacks;
  });
  engine.StepFrames(5);
  int updatesBefore = updates;
  object->Destroy();
  engine.StepFrames(60);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(sequenceCallbacks, 1);  // the sequence went on without the dead child
  EXPECT_NEAR(survivor->transform().localScale().x, 2, kTol);
  EXPECT_EQ(tw::ActiveCount(), 0);
}

// Durations of 0, NaN and -1 give the same result: one step later the end value is in place.
// completes reaches 2, not 3, because the last tween has no OnComplete.
TEST_F(TweenTest, ZeroAndBadDurationsJumpToTheEnd) {
  int completes = 0;
  tw::DOLocalMove(t(), {5, 6, 0}, 0).OnComplete([&] { ++completes; });
  tw::DOScale(t(), 3, std::nanf("")).OnComplete([&] { ++completes; });
  float value = 0;
  tw::To([&] { return value; }, [&](float v) { value = v; }, 7, -1);
  engine.StepFrames(1);
  EXPECT_EQ(t().localPosition(), (Vec3{5, 6, 0}));
  EXPECT_EQ(t().localScale(), (Vec3{3, 3, 3}));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(completes, 2);
  // A sequence of nothing but a callback runs it once.
  int calls = 0;
  tw::NewSequence().AppendCallback([&] { ++calls; });
  engine.StepFrames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, DelayFromAndCallbacks) {
  std::vector<std::string> events;
  // The object already has the end scale of 1, so it is From(0) that gives the tween a distance to
  // cover. The delay takes 9 frames and the scaling another 9.
  auto tween = tw::DOScale(t(), 1, 0.2f)
                   .From(0)
                   .SetDelay(0.2f)
                   .SetEase(tw::Ease::Linear)
                   .OnStart([&] { events.push_back("start"); })
                   .OnComplete([&] {
                     events.push_back("complete");
                     // A tween made in a callback starts moving on the next frame.
                     tw::DOLocalMoveX(t(), 45, 1).SetEase(tw::Ease::Linear);
                   });
  EXPECT_EQ(t().localScale().x, 0);  // From writes its start value at once
  engine.StepFrames(8);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(t().localScale().x, 0);
  engine.StepFrames(1);  // 0.2 s: the delay is over
  EXPECT_EQ(events, (std::vector<std::string>{"start"}));
  engine.StepFrames(9);  // 0.4 s
  EXPECT_NEAR(t().localScale().x, 1, kTol);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
  EXPECT_EQ(x(), 0);
  engine.StepFrames(1);
  EXPECT_NEAR(x(), 1, kTol);
}

TEST_F(TweenTest, PauseRestartAndUnscaledTime) {
  // SetAutoKill(false) keeps the tween after its end. By default it would be removed, and the
  // handle could no longer be used to restart it.
  auto tween = tw::DOLocalMoveX(t(), 90, 1).SetEase(tw::Ease::Linear).SetAutoKill(false);
  engine.StepFrames(9);
  tween.Pause();
  engine.StepFrames(9);
  EXPECT_NEAR(x(), 18, kTol);
  tween.Play();
  engine.StepFrames(45);
  EXPECT_TRUE(tween.IsComplete());
  tween.Restart();
  EXPECT_EQ(x(), 0);
  engine.StepFrames(9);
  EXPECT_NEAR(x(), 18, kTol);

  GameObject* real = GameObject::Create("Real");
  tw::DOLocalMoveX(real->transform(), 90, 1).SetEase(tw::Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  engine.StepFrames(9);
  EXPECT_NEAR(x(), 18, kTol);  // game time stands still
  EXPECT_NEAR(real->transform().localPosition().x, 18, kTol);
  // The time scale is static, not part of the fixture, so it is set back for the tests that
  // follow.
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, RotateModes) {
  struct Case {
    tw::RotateMode mode;
    float from, to, end;
  };
  // Fast takes the shortest way: -1470 is the same angle as -30, and from 350 to 10 it goes up 20
  // to 370 instead of down 340. FastBeyond360 keeps all the turns, and LocalAxisAdd adds to the
  // start, 10 + 180 = 190. Angles read back unwrapped, so the rows can tell these apart.
  const Case cases[] = {
      {tw::RotateMode::Fast, 0, -1470, -30},
      {tw::RotateMode::Fast, 350, 10, 370},
      {tw::RotateMode::FastBeyond360, 0, -1470, -1470},
      {tw::RotateMode::LocalAxisAdd, 10, 180, 190},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    t().SetLocalEulerAngles({0, 0, c.from});
    tw::DOLocalRotate(t(), {0, 0, c.to}, 0.2f, c.mode);
    engine.StepFrames(9);
    EXPECT_NEAR(t().localEulerAngles().z, c.end, kTol);
  }
  // World rotation subtracts the parent's angle.
  GameObject* child = GameObject::Create("Child", object);
  t().SetLocalEulerAngles({0, 0, 30});
  tw::DORotate(child->transform(), {0, 0, 90}, 0.2f, tw::RotateMode::FastBeyond360);
  engine.StepFrames(9);
  EXPECT_NEAR(child->transform().localEulerAngles().z, 60, kTol);
}

TEST_F(TweenTest, PathsPassTheirPoints) {
  // The path starts at the current position, which is not listed. The two legs are 100 long each,
  // so half of the 2 s ends at the corner.
  tw::DOLocalPath(t(), {{100, 0, 0}, {100, 100, 0}}, 2, tw::PathType::Linear).SetEase(tw::Ease::Linear);
  engine.StepFrames(45);
  EXPECT_NEAR(x(), 100, 0.01f);
  EXPECT_NEAR(t().localPosition().y, 0, 0.01f);
  engine.StepFrames(45);
  EXPECT_EQ(t().localPosition(), (Vec3{100, 100, 0}));

  GameObject* hand = GameObject::Create("Hand");
  hand->transform().SetPosition({0, 0, 0});
  // The position is sampled once a frame and covers roughly 200 units in 90 frames, so samples lie
  // over 2 units apart and may miss the corner itself; hence the limit of 3.
  float nearest = 1e9f;
  tw::DOPath(hand->transform(), {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 2, tw::PathType::CatmullRom)
      .SetEase(tw::Ease::Linear)
      .OnUpdate([&] { nearest = std::min(nearest, (hand->transform().position() - Vec3{100, 0, 0}).Length()); });
  engine.StepFrames(90);
  EXPECT_LT(nearest, 3.f);
  EXPECT_EQ(hand->transform().position(), (Vec3{100, 100, 0}));
}

TEST_F(TweenTest, EasesAndCurves) {
  for (int e = static_cast<int>(tw::Ease::Linear); e <= static_cast<int>(tw::Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(tw::Evaluate(static_cast<tw::Ease>(e), 0), 0, 1e-6);
    EXPECT_NEAR(tw::Evaluate(static_cast<tw::Ease>(e), 1), 1, 1e-6);
    EXPECT_FALSE(std::isnan(tw::Evaluate(static_cast<tw::Ease>(e), 0.37f)));
  }
  // By hand: 1 - 0.5^4 = 0.9375, 2 * 0.25^2 = 0.125 and sqrt(1 - 0.5^2). OutBack overshoots before
  // it settles, so a value above 1 is right.
  EXPECT_NEAR(tw::Evaluate(tw::Ease::OutQuart, 0.5f), 0.9375f, 1e-6);
  EXPECT_NEAR(tw::Evaluate(tw::Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
  EXPECT_NEAR(tw::Evaluate(tw::Ease::OutCirc, 0.5f), std::sqrt(0.75f), 1e-6);
  EXPECT_GT(tw::Evaluate(tw::Ease::OutBack, 0.7f), 1);

  tw::SetDefaultEase(tw::Ease::Linear);
  tw::DOLocalMoveX(t(), 90, 1);
  engine.StepFrames(9);
  // With the fixture's OutQuad the same frame would give 90 * (1 - 0.8^2) = 32.4, so 18 shows that
  // the new default is in use.
  EXPECT_NEAR(x(), 18, kTol);

  AnimationCurve line = AnimationCurve::FromJson(nlohmann::json::parse("[[0, 0], [1, 2]]"));
  EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-5);
  EXPECT_EQ(line.Evaluate(-3), 0);  // clamped outside the keys
  EXPECT_EQ(line.Evaluate(7), 2);
  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5);
  EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);
  EXPECT_TRUE(AnimationCurve::FromJson(nlohmann::json::parse(R"([[0, "x"]])")).empty());
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);

  GameObject* o = GameObject::Create("Curved");
  tw::DOLocalMoveX(o->transform(), 100, 1).SetEase(AnimationCurve::FromJson(nlohmann::json::parse("[[0,0],[0.5,1],[1,1]]")));
  engine.StepFrames(23);  // past half-way the curve holds 1
  EXPECT_NEAR(o->transform().localPosition().x, 100, kTol);
}

TEST_F(TweenTest, GenericValuesAndAxes) {
  int coins = 0;
  tw::To([&] { return coins; }, [&](int v) { coins = v; }, 200, 1).SetEase(tw::Ease::Linear);
  float level = 0;  // the getter decides the value type, not the literal of the end value
  tw::To([&] { return level; }, [&](float v) { level = v; }, 7, 1).SetEase(tw::Ease::Linear);
  std::vector<float> seen;
  tw::Float(10, 20, 0.2f, [&](float v) { seen.push_back(v); }).SetEase(tw::Ease::Linear);
  t().SetIsRect(true);
  tw::DOAnchorPosY(t(), 90, 1).SetEase(tw::Ease::Linear);
  engine.StepFrames(9);
  EXPECT_EQ(coins, 40);
  EXPECT_NEAR(level, 1.4f, 1e-4);
  // Nine steps give nine calls: the setter is not called with the start value 10 when the tween is
  // made, so the first value seen is already a ninth of the way.
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_NEAR(seen.front(), 10 + 10.f / 9, 1e-3);
  EXPECT_NEAR(seen.back(), 20, 1e-4);
  EXPECT_NEAR(t().anchoredPosition().y, 18, kTol);
  EXPECT_EQ(t().anchoredPosition().x, 0);
  int fired = 0;
  tw::DelayedCall(0.5f, [&] { ++fired; });
  engine.StepFrames(22);
  EXPECT_EQ(fired, 0);
  engine.StepFrames(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(TweenTest, UiColourFadeAndFill) {
  auto* image = object->AddComponent<Image>();
  auto* group = GameObject::Create("Group")->AddComponent<CanvasGroup>();
  GameObject* label = GameObject::Create("Label");
  auto* text = label->AddComponent<Text>();
  image->SetColor({1, 1, 1, 1});
  image->SetFillAmount(0);
  tw::DOColor(*image, {0, 0.5f, 1, 0.5f}, 0.2f).SetEase(tw::Ease::Linear);
  tw::DOFillAmount(*image, 1, 0.4f).SetEase(tw::Ease::Linear);
  tw::DOFade(*group, 0, 0.2f).SetEase(tw::Ease::Linear);
  // This fade is still waiting out its 0.5 s delay when Kill is called on frame 9, and it counts
  // as a live tween all the same.
  tw::DOFade(*text, 0, 0.2f).SetDelay(0.5f);
  engine.StepFrames(9);
  EXPECT_EQ(image->color(), (Color{0, 0.5f, 1, 0.5f}));
  EXPECT_NEAR(image->fillAmount(), 0.5f, kTol);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(tw::Kill(text), 1);  // the element is the target
  label->Destroy();
  engine.StepFrames(30);
  EXPECT_EQ(image->fillAmount(), 1);
}

// The first engine is destroyed with a 10 s tween still running, and the second must start with
// none. If the repeated InstallMedia added another hook, the tween would move twice a frame and
// reach 36 instead of 18.
TEST(TweenEngineTest, EachEngineHasItsOwnTweens) {
  {
    Engine first;
    GameObject* o = GameObject::Create("A");
    tw::DOLocalMoveX(o->transform(), 1, 10);
    EXPECT_EQ(tw::ActiveCount(), 1);
  }
  Engine second;
  EXPECT_EQ(tw::ActiveCount(), 0);
  InstallMedia(second);
  InstallMedia(second);  // idempotent: one hook, so one step per frame
  GameObject* o = GameObject::Create("B");
  tw::DOLocalMoveX(o->transform(), 90, 1).SetEase(tw::Ease::Linear);
  second.StepFrames(9);
  EXPECT_NEAR(o->transform().localPosition().x, 18, kTol);
}
