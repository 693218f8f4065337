#include <gtest/gtest.h>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/views/SDKResConfig.h"
#include "tests/reward_sdk/core/SdkFixture.h"

namespace {

class CurrencyIcon : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    sdk::ResetSdkRegistries();
  }
  engine::Image* NewImage() { return engine::GameObject::Create("Icon")->AddComponent<engine::Image>(); }
};

TEST_F(CurrencyIcon, TheConfiguredSpriteOfTheCurrencyWinsOverTheUrl) {
  engine::Image* image = NewImage();
  sdk::SDKTool::SetCurrencyIcon(image, "pellory_gem", "https://cdn.example/gem.png");
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite(), engine::Sprites::Load("sdk/art/gem"));
  EXPECT_TRUE(image->preserveAspect());
}

TEST_F(CurrencyIcon, AnUnconfiguredCurrencyWithoutUrlLeavesTheImageAlone) {
  engine::Image* image = NewImage();
  sdk::SDKTool::SetCurrencyIcon(image, "unknown_code", "");
  EXPECT_FALSE(image->sprite());
  EXPECT_FALSE(image->preserveAspect());
  sdk::SDKTool::SetCurrencyIcon(nullptr, "pellory_gem", "");  // no image: nothing
}

}  // namespace
