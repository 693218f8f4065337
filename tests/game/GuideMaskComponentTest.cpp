/*
 * Checks the shrinking hole that a guide cuts into a dark image. An Init call sets a start value
 * 150 above the target and hands the hole to the image's material, then each Step moves the value
 * closer until it stops changing. The tests call Step directly with a fixed time of 1/45 s, so the
 * result does not depend on engine frames.
 */
#include <gtest/gtest.h>

#include "game/guide/GuideMaskComponent.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiModule.h"

namespace {

using engine::GameObject;

class GuideMaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InstallUi();
    GameObject* root = GameObject::Create("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
    mask = GameObject::Create("Mask", root);
    mask->transform().SetAnchors({0, 0}, {1, 1});
    image = mask->AddComponent<engine::Image>();
    target = GameObject::Create("Target", root);
    target->transform().SetSizeDelta({80, 100});
    mc = GameObject::Create("Driver")->AddComponent<GuideMaskComponent>();
  }
  // Returns how many steps changed the animated value, which is the radius for maskType 0 and the
  // width otherwise. The comparison is exact, so 0 means the value stands still; a change of
  // height alone is not counted.
  int Settle(int maxFrames) {
    int writes = 0;
    for (int i = 0; i < maxFrames; ++i) {
      float before = mc->maskType == 0 ? mc->current : mc->_width;
      mc->Step(1.f / 45);
      writes += (mc->maskType == 0 ? mc->current : mc->_width) != before;
    }
    return writes;
  }
  engine::Engine eng;
  engine::Canvas* canvas = nullptr;
  GameObject *mask = nullptr, *target = nullptr;
  engine::Image* image = nullptr;
  GuideMaskComponent* mc = nullptr;
};

TEST_F(GuideMaskTest, NothingIsWrittenBeforeAnyInitialisation) {
  EXPECT_EQ(Settle(10), 0);
  EXPECT_EQ(image->material(), nullptr);
}

TEST_F(GuideMaskTest, CircleStartsAt150AboveHalfHeightPlus25AndSettlesThere) {
  // The target is 100 high, so the final radius is 100 / 2 + 25 = 75 and the first one is 75 + 150
  // = 225.
  mc->InitMaskToYuan(canvas, mask, target, target->transform().position());
  ASSERT_NE(image->material(), nullptr);
  EXPECT_FLOAT_EQ(image->material()->GetFloat("_Radius"), 225);
  EXPECT_FLOAT_EQ(image->material()->GetFloat("_MaskMode"), 0);
  int writes = Settle(400);
  // More than ten changes show that the radius glides to its target and does not jump there.
  EXPECT_GT(writes, 10);
  EXPECT_NEAR(mc->current, 75, 0.01);
  EXPECT_NEAR(image->material()->GetFloat("_Silder"), 75, 0.01);
  EXPECT_EQ(Settle(20), 0) << "converged: no more writes";
}

TEST_F(GuideMaskTest, RectangleStopsWhenTheWidthHasConverged) {
  mc->InitMaskToFang(canvas, mask, 100.f, 600.f, {10, 20, 0});
  EXPECT_FLOAT_EQ(mc->_width, 250);   // the full size plus 150
  EXPECT_FLOAT_EQ(mc->width, 50);     // half of it is the target
  EXPECT_EQ(image->material()->GetVector("_Center").x, 10);
  mc->_width = mc->width;             // width already there, height not
  mc->_height = 900;
  // The width alone decides whether the animation goes on, so these steps leave the height at 900.
  Settle(5);
  EXPECT_FLOAT_EQ(mc->_height, 900);
}

}  // namespace
