/*
 * Drives the delay, countdown and parenting components with hand-stepped frames, so that their
 * timing can be checked exactly. StepFrames moves time on by 1/45 s a frame, while Step takes the
 * seconds to add. Components are attached to one start-up object or to objects made in the test,
 * and their callbacks record the order or the frame in which they ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/component/IComponent.h"
#include "frame/delay/CountDownComponent.h"
#include "frame/delay/DelayComponent.h"
#include "platform/scene/Engine.h"

using namespace engine;

namespace {

class FrameTimingTest : public ::testing::Test {
 protected:
  // Declared before startup, so the engine exists when the object is created in it.
  Engine engine;
  GameObject* startup = GameObject::Create("Init");
};

}  // namespace

TEST_F(FrameTimingTest, DelaysNeverRunInlineAndKeepSchedulingOrder) {
  auto* d = startup->AddComponent<DelayComponent>();
  ASSERT_EQ(DelayComponent::Instance(), d);
  std::vector<std::string> log;
  d->DelayAction([&] { log.push_back("pop"); }, 0.1f);
  d->DelayAction([&] { log.push_back("settle"); }, 0.1f);
  d->DelayAction([&] { log.push_back("zero"); }, 0);
  d->DelayAction(nullptr, 0);  // no action: waits and ends
  EXPECT_TRUE(log.empty());
  engine.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
  engine.StepFrames(3);  // 4/45 s < 0.1 s
  EXPECT_EQ(log, (std::vector<std::string>{"zero"}));
  engine.StepFrames(1);  // 5/45 s > 0.1 s
  EXPECT_EQ(log, (std::vector<std::string>{"zero", "pop", "settle"}));
}

TEST_F(FrameTimingTest, DelaysAndTicksFreezeAtTimeScaleZero) {
  auto* d = startup->AddComponent<DelayComponent>();
  auto* c = startup->AddComponent<CountDownComponent>();
  int delays = 0, ticks = 0;
  d->DelayAction([&] { ++delays; }, 0.05f);
  c->SecondOneInFourEvent.Add([&] { ++ticks; });
  engine.clock().SetTimeScale(0);
  engine.StepFrames(100);
  EXPECT_EQ(delays, 0);
  EXPECT_EQ(ticks, 0);
}

TEST_F(FrameTimingTest, TicksDropTheOvershootAndFireOncePerFrame) {
  auto* c = startup->AddComponent<CountDownComponent>();
  engine.Step(0);  // Start publishes the instance
  ASSERT_EQ(CountDownComponent::Instance(), c);
  std::vector<int> quarter, half, second;
  int frame = 0;
  c->SecondOneInFourEvent.Add([&] { quarter.push_back(frame); });
  c->SecondOneInTwoEvent.Add([&] { half.push_back(frame); });
  c->SecondEvent.Add([&] { second.push_back(frame); });
  // Each counter restarts from zero when it fires. The half-second one reaches 0.6 at frame 2, and
  // the one-second one 1.2 at frame 4; carrying the extra 0.2 over would bring its second tick to
  // frame 7 (2.1 s) instead of 8.
  for (frame = 1; frame <= 8; ++frame) engine.Step(0.3);
  EXPECT_EQ(quarter, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(half, (std::vector<int>{2, 4, 6, 8}));
  EXPECT_EQ(second, (std::vector<int>{4, 8}));
}

TEST_F(FrameTimingTest, ParentFallsBackToGlobalAndDisposeIsSafe) {
  struct Probe : IComponent {};
  auto* global = GameObject::Create("Global");
  auto* a = GameObject::Create("A");
  auto* obj = GameObject::Create("Obj");
  auto* p = obj->AddComponent<Probe>();
  p->SetParent(a);
  EXPECT_EQ(obj->parent(), a);
  p->SetParent(nullptr);
  EXPECT_EQ(obj->parent(), global);
  EXPECT_EQ(p->Parent(), a) << "Parent keeps its last value";
  EXPECT_EQ(p->AddComponent<Probe>(), p) << "add-or-reuse";
  Ref<Probe> ref(p);
  // The Ref empties at once, before the next frame, and destroying the former parent afterwards
  // must still work.
  p->Dispose();
  EXPECT_FALSE(ref);
  engine.StepFrames(1);
  a->Destroy();
  engine.StepFrames(1);
}
