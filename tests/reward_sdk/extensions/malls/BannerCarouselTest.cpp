/*
 * Tests a banner that shows any number of pictures on two slides by turns. Update and Advance
 * return lists of effects, to load a picture into a slide or report the one shown, and the tests
 * turn these into short text to compare whole sequences with their times.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "reward_sdk/extensions/malls/BannerCarousel.h"

using Drelmo::Sorvik::QXSDKExtends::BannerCarousel;
using Kind = BannerCarousel::Effect::Kind;

namespace {

// Effects as text: "L<slide>:<picture>" and "S<showIndex>", shows with the clock in tenths of a second.
std::string Text(const std::vector<BannerCarousel::Effect>& effects, double at = -1) {
  std::string out;
  for (const auto& e : effects) {
    if (!out.empty()) out += " ";
    if (e.kind == Kind::Load)
      out += "L" + std::to_string(e.slide) + ":" + std::to_string(e.picture);
    else
      out += "S" + std::to_string(e.picture + 1) + (at >= 0 ? "@" + std::to_string(std::lround(at * 10)) : "");
  }
  return out;
}

std::string Play(BannerCarousel& c, double seconds) {
  std::string out;
  double t = 0;
  // Adding 0.5 rounds the step count, so a product just under 142 is not cut to 141 steps.
  for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
    t += 0.1;
    auto e = c.Advance(0.1f);
    if (e.empty()) continue;
    if (!out.empty()) out += " ";
    out += Text(e, t);
  }
  return out;
}

TEST(BannerCarousel, PicturesChangeOnTheClock) {
  // With three pictures the slide that has left the view is loaded with the next picture, wrapping
  // after the last: once picture 2 is shown, slide 0 gets picture index 2. A change is reported at
  // 3.5 s and then every 3 s. One picture or a time of 0 gives no changes.
  struct Case {
    const char* name;
    int pictures, seconds;
    std::string update, later;
  } cases[] = {
      {"one picture", 1, 3, "L0:0 S1", ""},
      {"three, time 3", 3, 3, "L0:0 L1:1 S1", "L0:2 S2@35 L1:0 S3@65 L0:1 S1@95 L1:2 S2@125"},
      {"time 0", 3, 0, "L0:0 L1:1 S1", ""},
      {"none", 0, 3, "", ""},
  };
  for (const auto& c : cases) {
    BannerCarousel carousel;
    EXPECT_EQ(Text(carousel.Update(c.pictures, c.seconds)), c.update) << c.name;
    EXPECT_EQ(Play(carousel, 14.2), c.later) << c.name;
  }
}

TEST(BannerCarousel, ADisableMidChangeLeavesTheSlidesAtRestAndAnEnableContinues) {
  BannerCarousel c;
  c.Update(2, 1);
  c.Advance(1.0f);
  c.Advance(0.2f);
  ASSERT_TRUE(c.changing());
  EXPECT_LT(c.slides()[0].x, 0);
  c.Disable();
  EXPECT_FALSE(c.changing());
  EXPECT_FLOAT_EQ(c.slides()[0].x, 0);
  EXPECT_FLOAT_EQ(c.slides()[1].x, 640);
  // Five seconds is well past the 1 s period, so a clock still running would produce effects here.
  EXPECT_TRUE(c.Advance(5).empty());
  EXPECT_EQ(c.showCount(), 0);
  // Enabled again after one change: no reload, the report names the picture on screen.
  c.Update(2, 1);
  Play(c, 1.6);
  EXPECT_EQ(c.showCount(), 1);
  c.Disable();
  EXPECT_EQ(Text(c.Update(2, 1)), "S2");
}

TEST(BannerCarousel, QuilletAIdIsTheValueOfKeyA) {
  struct Case {
    // The key must match as a whole, since data= also ends in a=. An empty value differs from a
    // missing key, and the value runs on past a second equals sign.
    std::string url;
    std::optional<std::string> id;
  } cases[] = {
      {"https://q.example.test/play?a=5&b=1", "5"},
      {"https://q.example.test/play?data=5&a=7", "7"},
      {"https://q.example.test/play?data=5", std::nullopt},
      {"https://q.example.test/play?b=1&a=", ""},
      {"https://q.example.test/play", std::nullopt},
      {"a=9&x=1", "9"},
      {"https://q.example.test/p?a=x=y", "x=y"},
  };
  for (const auto& c : cases) EXPECT_EQ(BannerCarousel::QuilletAId(c.url), c.id) << c.url;
}

}  // namespace
