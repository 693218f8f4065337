/*
 * Checks how sprites are found by path or by atlas and name, and how a texture guards its pixel
 * bounds. A name that can't be resolved gives a null sprite.
 */
#include <gtest/gtest.h>

#include "platform/ui/Sprite.h"

namespace engine {
namespace {

TEST(SpriteTest, PackedArtAndAtlasesResolveWithSizesAndBorders) {
  SpritePtr button = Sprites::Load("ui/common/button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->path, "ui/common/button.svg");
  EXPECT_EQ(button->size, (Vec2{64, 64}));
  EXPECT_EQ(button->border[0], 20);
  EXPECT_EQ(Sprites::Load("ui/common/button"), button);  // cached

  SpritePtr star = Sprites::FromAtlas("ui/common", "star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->size, (Vec2{96, 96}));
  auto names = Sprites::AtlasNames("ui/common");
  EXPECT_NE(std::find(names.begin(), names.end(), "star"), names.end());

  EXPECT_EQ(Sprites::Load("ui/common/nothing"), nullptr);
  EXPECT_EQ(Sprites::Load("../secrets"), nullptr);
  // Joined to the atlas path this would lead back to the star loaded above, yet it is refused: a
  // name may not climb out of its atlas.
  EXPECT_EQ(Sprites::FromAtlas("ui/common", "../common/star"), nullptr);
}

TEST(SpriteTest, TexturePixelsIgnoreOutOfRangeWrites) {
  auto t = std::make_shared<Texture2D>(2, 2);
  auto v = t->version();
  t->SetPixel(1, 1, {1, 0, 0, 1});
  // Valid coordinates are 0 and 1, so x = 2 is the first one past the edge.
  t->SetPixel(2, 0, {0, 1, 0, 1});
  t->SetPixel(-1, 5, {0, 1, 0, 1});
  t->Apply();
  EXPECT_EQ(t->GetPixel(1, 1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(t->GetPixel(2, 0), Color::Clear());
  EXPECT_GT(t->version(), v);
  EXPECT_EQ(Sprite::FromTexture(t)->size, (Vec2{2, 2}));
}

}  // namespace
}  // namespace engine
