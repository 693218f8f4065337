#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/tween/AnimationCurve.h"
#include "reward_sdk/scenes/slot/ReelMaths.h"

namespace sdk = Drelmo::Sorvik::QXSDK;
namespace reel = Drelmo::Sorvik::QXSDK::ReelMaths;

TEST(ReelMaths, GeometryAndSpinDistances) {
  sdk::ReelGeometry g = reel::Make(9, 94, 15);
  EXPECT_FLOAT_EQ(g.step, 109);
  EXPECT_FLOAT_EQ(g.top, 218);
  EXPECT_FLOAT_EQ(g.bottom, -763);
  EXPECT_FLOAT_EQ(g.turn, 981);
  EXPECT_EQ(reel::Make(12, 94, 15).count, 9) << "at most nine items";
  EXPECT_FLOAT_EQ(reel::StartHeight(g, 0), 109);
  EXPECT_FLOAT_EQ(reel::StartHeight(g, 1), 0);
  struct Case {
    float y, distance;
  } cases[] = {
      {0, 4 * 981},                          // already centred: still four whole turns
      {109, 4 * 981 + 109},                  // one step above: down to the centre
      {-436, 4 * 981 + (-436 + 763) + 218},  // below: to the bottom, in at the top, down to the centre
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_FLOAT_EQ(reel::TotalDistance(g, c.y, 5), c.distance);
    EXPECT_NEAR(reel::Snap(g, reel::HeightAfter(g, c.y, c.distance)), 0, 1e-3);
  }
}

// An item moves down until it would pass the bottom, then re-enters at the top: at the wrap both sides are
// one turn apart, so the reel never jumps on screen.
TEST(ReelMaths, WrapIsContinuousModuloATurn) {
  sdk::ReelGeometry g = reel::Make(9, 94, 15);
  float start = -654;  // one step above the bottom
  EXPECT_FLOAT_EQ(reel::HeightAfter(g, start, 108.9f), start - 108.9f);
  float wrapped = reel::HeightAfter(g, start, 109.1f);
  EXPECT_NEAR(wrapped + g.turn, start - 109.1f + 2 * g.turn, 1e-3);
  EXPECT_NEAR(wrapped, g.top - 0.1f, 1e-3);
}

// The curve is read clamped (the last frame runs at t slightly above 1) and the landing snaps to the grid, so
// many spins in a row, each from where the last one stopped, leave the award exactly on the centre line.
TEST(ReelMaths, ManySpinsLandOnTheCentreLine) {
  sdk::ReelGeometry g = reel::Make(9, 94, 15);
  engine::AnimationCurve curve = engine::AnimationCurve::FromJson(nlohmann::json::parse("[[0,0,0,1.6],[1,1,0,0]]"));
  std::vector<float> heights;
  for (int i = 0; i < 9; ++i) heights.push_back(reel::StartHeight(g, i));
  std::mt19937 random(7);
  for (int spin = 0; spin < 200; ++spin) {
    int award = std::uniform_int_distribution<int>(0, 8)(random);
    float run = reel::TotalDistance(g, heights[award], 5);
    float t = 1 + std::uniform_real_distribution<float>(0.0f, 0.03f)(random);
    float moved = reel::Progress(&curve, t) * run;
    for (float& y : heights) y = reel::Snap(g, reel::HeightAfter(g, y, moved));
    ASSERT_EQ(heights[award], 0) << "spin " << spin;
    for (float y : heights) {
      ASSERT_EQ(std::fmod(std::fabs(y), g.step), 0) << "off the grid after spin " << spin;
      ASSERT_TRUE(y > g.bottom && y <= g.top);
    }
  }
  EXPECT_FLOAT_EQ(reel::Progress(nullptr, 0.25f), 0.25f) << "no curve reads as linear";
  EXPECT_FLOAT_EQ(reel::Progress(&curve, 1.2f), 1);
}
