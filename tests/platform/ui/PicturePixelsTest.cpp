#include "UiFixture.h"

#include <SDL.h>

#include "platform/render/Painter.h"
#include "platform/render/PictureDecoder.h"

namespace engine::testing {
namespace {

// Packed art read into CPU pixels at an asked size (no display needed): exactly that size, SVG and missing
// files alike handled.
TEST(PicturePixels, ReadsPackedArtAtTheAskedSize) {
  struct Case {
    int w, h;
  } cases[] = {{440, 400}, {37, 23}};
  for (auto c : cases) {
    auto t = LoadPicturePixels("sdk/art/scratch/cover1", c.w, c.h);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), c.w);
    EXPECT_EQ(t->height(), c.h);
    EXPECT_EQ(t->GetPixel(c.w / 2, c.h / 2).a, 1.0f) << "the cover is opaque";
  }
  EXPECT_EQ(LoadPicturePixels("sdk/art/no-such-art", 10, 10), nullptr);
  EXPECT_EQ(LoadPicturePixels("sdk/art/scratch/cover1", 0, 10), nullptr);
}

// A material with "_Grayscale" draws packed art as its grey copy; without it the art keeps its colour.
TEST_F(UiTest, GreyMaterialDrawsPackedArtInGrey) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    Painter painter(renderer);
    GameObject* canvas = MakeCanvas("Page");
    Image* coloured = MakeImage(canvas, "Red", {-200, 0}, {200, 200});
    Image* grey = MakeImage(canvas, "Grey", {200, 0}, {200, 200});
    for (Image* i : {coloured, grey}) i->SetSprite(Sprites::Load("sdk/art/slot/symbol3"));
    auto mat = std::make_shared<Material>("UI/Grey");
    mat->SetFloat(Material::kGrayscale, 1);
    grey->SetMaterial(mat);
    painter.DrawFrame(engine.world(), 720, 1280);
    SDL_RenderFlush(renderer);
    auto pixel = [&](int x, int y) {
      Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4);
      SDL_Color c;
      SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
      return c;
    };
    SDL_Color red = pixel(160, 660), gray = pixel(560, 660);
    EXPECT_GT(red.r, red.g + 60) << "the heart keeps its colour";
    EXPECT_NEAR(gray.r, gray.g, 2);
    EXPECT_NEAR(gray.g, gray.b, 2);
    EXPECT_LT(gray.r, 200) << "grey, not white";
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::testing
