#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/guide/GuideHole.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/SdlDisplay.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"

namespace {

using engine::GameObject;

// A white page under the tutorial's dark layer, on a screen whose scale to the 720 x 1280 layout is not a whole
// number, drawn by the headless display and read back from its screenshot.
class GuideHolePixels : public ::testing::Test {
 protected:
  static constexpr int kW = 1000, kH = 1777;
  void SetUp() override {
    engine::InstallUi();
    engine::Screen::SetSize(kW, kH);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    auto stretch = [&](const char* name) {
      GameObject* o = GameObject::Create(name, root);
      o->transform().SetIsRect(true);
      o->transform().SetAnchors({0, 0}, {1, 1});
      o->transform().SetSizeDelta({0, 0});
      return o;
    };
    stretch("Page")->AddComponent<engine::Image>()->SetColor({1, 1, 1, 1});
    layer = stretch("Mask");
    layer->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.7f});
    layer->AddComponent<GuideHole>();
    display = engine::CreateSdlDisplay();
    ASSERT_TRUE(display->Open({kW, kH, "", true}));
    shot = std::filesystem::temp_directory_path() / ("pellory-hole-" + std::to_string(::getpid()) + ".png");
    // The first drawing lays the canvas out for the screen; the parts follow from the next frame on.
    std::string error;
    eng.StepFrames(1);
    ASSERT_TRUE(display->Screenshot(eng, shot.string(), error)) << error;
  }
  void TearDown() override {
    display.reset();
    std::filesystem::remove(shot);
    engine::Screen::SetSize(720, 1280);
  }
  // Opens a hole (half sizes w, h around c, in layout units) and returns the frame.
  std::shared_ptr<engine::Texture2D> Frame(bool round, engine::Vec3 c, float w, float h) {
    auto m = std::make_shared<engine::Material>(round ? "GuideHoleCircle" : "GuideHoleRect");
    m->SetVector("_Center", c);
    m->SetFloat("_MaskMode", round ? 0.f : 1.f);
    m->SetFloat("_Silder", w);
    m->SetVector("_RectangleSize", {w, h, 0});
    layer->GetComponent<engine::Image>()->SetMaterial(m);
    eng.StepFrames(2);
    std::string error;
    EXPECT_TRUE(display->Screenshot(eng, shot.string(), error)) << error;
    std::ifstream in(shot, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return engine::DecodePicture(bytes.str());
  }
  // The hole's square in screenshot pixels (x right, y down), from the layer's own placement.
  engine::Rect HoleOnScreen(engine::Vec3 c, float w, float h) const {
    engine::Affine m = layer->transform().WorldMatrix();
    engine::Rect area = layer->transform().rect();
    float cx = area.x + area.width / 2, cy = area.y + area.height / 2;
    engine::Vec2 lo = m.Apply({cx + c.x - w, cy + c.y - h}), hi = m.Apply({cx + c.x + w, cy + c.y + h});
    return {lo.x, kH - hi.y, hi.x - lo.x, hi.y - lo.y};
  }

  engine::Engine eng;
  GameObject* layer = nullptr;
  std::unique_ptr<engine::Display> display;
  std::filesystem::path shot;
};

TEST_F(GuideHolePixels, DarkLayerHasNoLightPixelOutsideTheHole) {
  struct Case {
    bool round;
    engine::Vec3 c;
    float w, h;
  } cases[] = {
      {false, {37.3f, -123.7f, 0}, 61.7f, 44.45f},
      {false, {-211.13f, 305.29f, 0}, 100.37f, 33.3f},
      {false, {0.4f, 0.6f, 0}, 80.1f, 120.9f},
      {true, {37.3f, -123.7f, 0}, 75.3f, 75.3f},
      {true, {-150.77f, 222.21f, 0}, 60.6f, 60.6f},
  };
  for (const Case& k : cases) {
    auto frame = Frame(k.round, k.c, k.w, k.h);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->width(), kW);
    const engine::Rect hole = HoleOnScreen(k.c, k.w, k.h);
    const float cx = hole.x + hole.width / 2, cy = hole.y + hole.height / 2;
    int light = 0, firstX = -1, firstY = -1, clear = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        // Pixels that the hole's edge passes through may be either. The round cut-out is drawn by its own
        // picture inside the square; the seams lie where the square meets the four dark sides.
        const float margin = 1.f;
        bool inside = px > hole.x - margin && px < hole.x + hole.width + margin && py > hole.y - margin &&
                      py < hole.y + hole.height + margin;
        const bool lit = frame->GetPixel(x, y).r > 0.6f;
        if (!inside && lit && light++ == 0) firstX = x, firstY = y;
        if (lit && std::abs(px - cx) < 4 && std::abs(py - cy) < 4) ++clear;
      }
    EXPECT_EQ(light, 0) << (k.round ? "circle" : "rectangle") << " at " << k.c.x << "," << k.c.y
                        << ": first light pixel at " << firstX << "," << firstY;
    if (!k.round) {
      EXPECT_GT(clear, 0) << "the hole itself is clear";
    }
  }
}

}  // namespace
