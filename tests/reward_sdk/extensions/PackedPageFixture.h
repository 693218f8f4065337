#pragma once
#include <string>

#include "platform/scene/Assets.h"
#include "platform/scene/Template.h"
#include "tests/reward_sdk/extensions/StandinPageFixture.h"

// The stand-in page fixture over the packed registries and templates (the program's own pages), logged in.
class PackedPageFixture : public StandinPageFixture {
 protected:
  void SetUp() override {
    packed = engine::Assets::Root();
    StandinPageFixture::SetUp();
    root.reset();
    engine::Assets::SetRoot(packed);
    sdk::ResetSdkRegistries();
    engine::Template::ClearCache();
    ResetModels();
    LogIn();
  }
  void TearDown() override {
    ResetModels();
    StandinPageFixture::TearDown();
    engine::Assets::SetRoot(packed);
  }
  // Drops the feature models a test uses (before and after it).
  virtual void ResetModels() {}

  std::string packed;
};
