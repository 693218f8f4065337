/*
 * Checks the conversion between engine colours and hex or HTML colour text, including rounding,
 * missing alpha and text that doesn't parse.
 */
#include <gtest/gtest.h>

#include "frame/utils/ColorUtils.h"

TEST(ColorUtilsTest, HexRoundTrips) {
  EXPECT_EQ(ColorUtils::ColorToHex(engine::Color::White()), "FFFFFFFF");
  EXPECT_EQ(ColorUtils::ColorToHex({1, 0, 0.5f, 0}), "FF008000");  // 127.5 rounds half to even: 128
  auto c = ColorUtils::HexToColor("FF000080");
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(c->r, 1);
  EXPECT_FLOAT_EQ(c->g, 0);
  EXPECT_FLOAT_EQ(c->a, 128 / 255.f);
  // Lower case is accepted, and only the first eight digits are read.
  EXPECT_TRUE(ColorUtils::HexToColor("ff00aa80trailing"));
  EXPECT_FALSE(ColorUtils::HexToColor("FF0000"));
  EXPECT_FALSE(ColorUtils::HexToColor("GG000080"));
}

TEST(ColorUtilsTest, HtmlColours) {
  EXPECT_EQ(ColorUtils::String2Color("#f00"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(ColorUtils::String2Color("red"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(ColorUtils::ColorToHex(ColorUtils::String2Color(ColorUtils::quality[1])), "7CD478FF");
  EXPECT_EQ(ColorUtils::ColorToHex(ColorUtils::String2Color("#11223344")), "11223344");
  // Five digits fit no accepted length; the parse reports failure, whereas String2Color below
  // turns failure into white.
  EXPECT_FALSE(ColorUtils::TryParseHtmlColor("#12345"));
  EXPECT_EQ(ColorUtils::String2Color("not a colour"), engine::Color::White());
}
