/*
 * Counts hook calls on a component while the engine is advanced, stepped or told to quit, to check
 * how often fixed steps and the quit hook reach it.
 */
#include <gtest/gtest.h>

#include "platform/scene/Clock.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

struct Counter : engine::Component {
  int fixed = 0, quits = 0, updatesBeforeFirstFixed = -1, updates = 0;
  void FixedUpdate() override {
    // Latches the Update count at the first fixed step. -1 means no step has run yet, so a final 0
    // shows that a fixed step came before the first Update.
    if (updatesBeforeFirstFixed < 0) updatesBeforeFirstFixed = updates;
    ++fixed;
  }
  void Update() override { ++updates; }
  void OnApplicationQuit() override { ++quits; }
};

TEST(FixedStepTest, FiftyStepsASecondOfGameTimeBeforeUpdate) {
  engine::Engine engine;
  auto* c = engine::GameObject::Create("C")->AddComponent<Counter>();
  engine.Advance(1.0);
  // Fifty steps in one second means 0.02 s a step; the margin of one allows for a step that falls
  // on the edge of the interval.
  EXPECT_NEAR(c->fixed, 50, 1);
  EXPECT_EQ(c->updatesBeforeFirstFixed, 0);
  engine.clock().SetTimeScale(0);
  int before = c->fixed;
  engine.Advance(0.5);
  EXPECT_EQ(c->fixed, before);  // paused game time runs no fixed steps
}

TEST(FixedStepTest, AnInactiveComponentRunsNoFixedStep) {
  engine::Engine engine;
  engine::GameObject* o = engine::GameObject::Create("C");
  auto* c = o->AddComponent<Counter>();
  engine.StepFrames(2);
  o->SetActive(false);
  int before = c->fixed;
  engine.Advance(0.5);
  EXPECT_EQ(c->fixed, before);
}

TEST(QuitHookTest, ActiveComponentsHearTheQuitOnce) {
  int quits = 0;
  {
    engine::Engine engine;
    auto* c = engine::GameObject::Create("C")->AddComponent<Counter>();
    engine.StepFrames(1);
    engine.NotifyQuit();
    engine.NotifyQuit();
    EXPECT_EQ(c->quits, 1);
    quits = c->quits;
  }
  EXPECT_EQ(quits, 1);
}

}  // namespace
