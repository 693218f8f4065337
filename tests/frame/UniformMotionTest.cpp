/*
 * Checks the timing of UniformMotion::Move by stepping an engine by hand in frames of 0.1. Each
 * test first adds the component to an object and steps once, then starts a move. What is watched
 * is the pair of callbacks: the fourth argument runs on arrival, the fifth after a movement step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/timing/UniformMotion.h"
#include "platform/scene/Engine.h"

using namespace engine;

TEST(UniformMotionTest, MovesAtConstantSpeedThenCompletesOneFrameLater) {
  Engine engine;
  GameObject::Create("Init")->AddComponent<UniformMotion>();
  auto* mover = GameObject::Create("Link");
  engine.Step(0.1);
  std::vector<std::string> log;
  UniformMotion::Move(mover->transform(), {1, 0, 0}, 2, [&] { log.push_back("done"); },
                      [&] { log.push_back(std::to_string(mover->transform().position().x).substr(0, 3)); });
  EXPECT_EQ(log, (std::vector<std::string>{"0.2"}));  // the first step runs at the call
  // Speed 2 times 0.1 adds 0.2 a frame, so four more frames take x from 0.2 to 1.0. Reaching the
  // target and reporting it fall in different frames.
  for (int i = 0; i < 4; ++i) engine.Step(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"0.2", "0.4", "0.6", "0.8", "1.0"}));
  engine.Step(0.1);
  EXPECT_EQ(log.back(), "done");
  EXPECT_EQ(log.size(), 6u);

  // Already there: only onComplete, at once. A refused speed does nothing.
  int done = 0;
  UniformMotion::Move(mover->transform(), {1, 0, 0}, 2, [&] { ++done; });
  EXPECT_EQ(done, 1);
  UniformMotion::Move(mover->transform(), {5, 0, 0}, 0, [&] { ++done; }, [&] { ++done; });
  engine.Step(0.1);
  EXPECT_EQ(done, 1);
}

TEST(UniformMotionTest, DestroyedTransformEndsSilently) {
  Engine engine;
  GameObject::Create("Init")->AddComponent<UniformMotion>();
  auto* mover = GameObject::Create("Link");
  engine.Step(0.1);
  int updates = 0, done = 0;
  UniformMotion::Move(mover->transform(), {10, 0, 0}, 1, [&] { ++done; }, [&] { ++updates; });
  // Move has already run its first step by now, which is the single update counted below.
  mover->Destroy();
  engine.Step(0.1);
  engine.Step(0.1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(done, 0);
}

TEST(UniformMotionTest, ArrivesUnderAScaledParentFarFromTheOrigin) {
  Engine engine;
  GameObject::Create("Init")->AddComponent<UniformMotion>();
  auto* parent = GameObject::Create("Board");
  parent->transform().SetLocalScale({0.88f, 0.88f, 0.88f});
  parent->transform().SetLocalPosition({333.3f, -517.7f, 0});
  auto* mover = GameObject::Create("Link", parent);
  engine.Step(0.1);
  int done = 0;
  UniformMotion::Move(mover->transform(), {611.37f, -233.91f, 0}, 400, [&] { ++done; });
  // A frame covers 400 * 0.1 = 40 units, so sixty are ample; the cap ends the loop if rounding
  // keeps the mover from ever arriving.
  for (int i = 0; i < 60 && !done; ++i) engine.Step(0.1);
  EXPECT_EQ(done, 1);
}
