/*
 * Checks the flight of an object from pointA to pointB under gravity, once with steps made by hand
 * and then with the engine's own fixed steps. Launch works out flight time and starting speed, and
 * each Step moves the object and turns it along its path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "devtools/parabola.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

class ParabolaTest : public ::testing::Test {
 protected:
  parabola* Make(engine::Vec3 a, engine::Vec3 b) {
    auto* mover = engine::GameObject::Create("Shot")->AddComponent<parabola>();
    mover->pointA = a;
    mover->pointB = b;
    return mover;
  }
  engine::Engine engine;
};

TEST_F(ParabolaTest, TenUnitsTakeOneSecondOnFixedStepsAndEndAtB) {
  parabola* mover = Make({0, 0, 0}, {0, 6, 8});
  mover->Launch();
  // The distance is the root of 36 + 64, which is 10, covered in 1 second. Upward speed is 6 / 1
  // for the height plus 10 * 1 / 2 against gravity, 11 in all.
  EXPECT_FLOAT_EQ(mover->time, 1);
  EXPECT_FLOAT_EQ(mover->speed.y, 6 + 5);
  int steps = 0;
  // The margin absorbs rounding from adding 0.02 fifty times; without it a 51st step could be
  // taken.
  while (mover->dTime < mover->time - 1e-4f) {
    mover->Step(0.02f);
    ++steps;
  }
  EXPECT_EQ(steps, 50);
  engine::Vec3 at = mover->transform().localPosition();
  // Explicit steps fall short of the arc by g dt t / 2 in height.
  EXPECT_NEAR(at.x, 0, 1e-4);
  EXPECT_NEAR(at.y, 6 - 10 * 0.02f * 1 / 2, 1e-3);
  EXPECT_NEAR(at.z, 8, 1e-3);
  EXPECT_FLOAT_EQ(mover->currentAngle.x, parabola::Tilt(11 - 10 * mover->dTime, 8));
}

TEST_F(ParabolaTest, TheEngineRunsFixedStepsEachFrame) {
  parabola* mover = Make({0, 0, 0}, {0, 0, 10});
  engine.Advance(1.0);
  EXPECT_NEAR(mover->dTime, 1.0, 0.03);
  // Compared with the time actually flown, as the fixed steps may end slightly before or after the
  // full second.
  EXPECT_NEAR(mover->transform().localPosition().z, 10 * mover->dTime, 0.05);
}

// Equal points give no distance and so no flight time to divide by; the object stays put instead
// of getting NaN coordinates. Tilt is negative when rising, and with no forward speed it becomes
// -90, 90 or, at rest, 0.
TEST_F(ParabolaTest, EqualPointsDoNotFlyAndAZeroForwardSpeedTiltsStraightUpOrDown) {
  parabola* still = Make({1, 2, 3}, {1, 2, 3});
  engine.StepFrames(5);
  EXPECT_FALSE(still->flying);
  engine::Vec3 at = still->transform().localPosition();
  EXPECT_EQ(at, (engine::Vec3{1, 2, 3}));
  EXPECT_FALSE(std::isnan(still->currentAngle.x));

  parabola* up = Make({0, 0, 0}, {0, 10, 0});
  engine.StepFrames(1);
  up->Step(0.02f);
  EXPECT_FLOAT_EQ(up->currentAngle.x, -90);
  EXPECT_FALSE(std::isnan(up->transform().localPosition().y));
  EXPECT_FLOAT_EQ(parabola::Tilt(-3, 0), 90);
  EXPECT_FLOAT_EQ(parabola::Tilt(0, 0), 0);
  EXPECT_NEAR(parabola::Tilt(1, 1), -45, 1e-4);
}

}  // namespace
