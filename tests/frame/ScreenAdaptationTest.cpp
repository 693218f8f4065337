/*
 * Poses as devices of different size, dpi, safe area and platform, then checks how the screen
 * components respond. The device profile is global, so a test calls Pose before the components
 * run, steps one frame and reads the results. The fixture restores the saved profile afterwards.
 */
#include <gtest/gtest.h>

#include "frame/screen/BgAdaptation.h"
#include "frame/screen/CameraAuto.h"
#include "frame/screen/IsPad.h"
#include "frame/screen/SafeAreaFitter.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"

using namespace engine;

namespace {
class ScreenAdaptationTest : public ::testing::Test {
 protected:
  ScreenAdaptationTest() : saved(Device::profile()) {}
  ~ScreenAdaptationTest() override { Device::SetProfile(saved); }
  // Starts from the saved profile, so fields not set here keep their values. A safe area without a
  // positive width means the whole screen.
  void Pose(int w, int h, float dpi = 420, Rect safe = {}, PlatformKind kind = PlatformKind::Android) {
    DeviceProfile p = saved;
    p.platform = kind;
    p.screenWidth = w, p.screenHeight = h, p.dpi = dpi;
    p.safeArea = safe.width > 0 ? safe : Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    Device::SetProfile(p);
  }
  DeviceProfile saved;
  Engine engine;
};
}  // namespace

TEST_F(ScreenAdaptationTest, BackgroundCoversTheScreen) {
  struct Case {
    int w, h;
    // The scale follows the aspect ratio relative to 1080x1920, not the resolution: 2340/1920
    // gives 1.2188, 1536x2048 is wider by 0.75/0.5625 = 1.3333, and 720x1280 has the same shape
    // and stays at 1.
    float scale;
  } cases[] = {{1080, 1920, 1.f}, {1080, 2340, 1.2188f}, {1536, 2048, 1.3333f}, {720, 1280, 1.f}};
  for (const Case& c : cases) {
    Pose(c.w, c.h);
    auto* bg = GameObject::Create("Bg")->AddComponent<BgAdaptation>();
    engine.StepFrames(1);
    EXPECT_NEAR(bg->value, c.scale, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(bg->transform().localScale().y, c.scale, 1e-3);
  }
}

TEST_F(ScreenAdaptationTest, CameraSizeFollowsTheAspect) {
  Pose(1080, 1920);
  auto* cam = GameObject::Create("Cam")->AddComponent<CameraAuto>();
  engine.StepFrames(1);
  EXPECT_TRUE(cam->orthographic);
  EXPECT_NEAR(cam->orthographicSize, 4.746f, 1e-3);
}

TEST_F(ScreenAdaptationTest, TabletMatchAndNotchAllowance) {
  struct Case {
    int w, h;
    float dpi;
    float safeTop;  // top edge of the safe area
    float match;
    bool rootMoved;
  } cases[] = {
      {1080, 1920, 420, 1920, 0, false},      // phone, no notch
      {1536, 2048, 264, 2048, 1, false},      // tablet (9.7 inches)
      {1080, 1920, 0, 1920, 1, false},        // unknown dpi counts as a tablet
      {1080, 2340, 420, 2339.5f, 0, false},   // half a pixel truncates to 0
      {1080, 2340, 420, 2260, 0, true},       // a notch
  };
  for (const Case& c : cases) {
    // The area starts at y = 0, so its height is also its top edge.
    Pose(c.w, c.h, c.dpi, Rect{0, 0, static_cast<float>(c.w), c.safeTop});
    GameObject* canvas = GameObject::Create("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    GameObject* root = GameObject::Create("Root", canvas);
    // Stretched anchors with no size delta put offsetMax at zero, so an offset found later comes
    // from the component.
    root->transform().SetAnchors({0, 0}, {1, 1});
    root->transform().SetSizeDelta({0, 0});
    auto* pad = canvas->AddComponent<IsPad>();
    // Set for all cases, which shows that the flag alone does not move the root; the safe area
    // must also leave a gap.
    pad->isLiuHai = true;
    engine.StepFrames(1);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << " dpi " << c.dpi;
    Vec2 offset = root->transform().offsetMax();
    EXPECT_FLOAT_EQ(offset.y, c.rootMoved ? -60.f : 0.f) << c.safeTop;
    EXPECT_FLOAT_EQ(offset.x, 0);
  }
  Pose(1080, 1920, 420, {}, PlatformKind::IPhonePlayer);
  EXPECT_FALSE(IsPad::_IsPad());
  SafeAreaFitter fitterDefaults;
  EXPECT_FALSE(fitterDefaults.drag);
}
