#pragma once
#include <functional>
#include <string>

#include "platform/device/Device.h"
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
  // One object of the main window's template (a child of one of its groups, by name) under a canvas of its own;
  // the canvas, or none when there is no such object.
  engine::GameObject* InstantiateHudObject(const std::string& name) {
    auto hud = engine::Template::Load("UI/UIMain");
    if (!hud) return nullptr;
    nlohmann::json node;
    for (const auto& group : (*hud)["children"])
      for (const auto& child : group.value("children", nlohmann::json::array()))
        if (child.value("name", "") == name) node = child;
    if (node.is_null()) return nullptr;
    nlohmann::json tree = {{"name", "Hud"}, {"rect", {{"stretch", true}}}, {"components", {{{"type", "Canvas"}}}},
                           {"children", {node}}};
    return engine::Template::Instantiate(tree, nullptr);
  }
  // Drops the feature models a test uses (before and after it).
  virtual void ResetModels() {}
  // Runs `run` on a screen whose safe area leaves 80 pixels at the top (a notch), then restores the device.
  void WithNotch(const std::function<void()>& run) {
    const engine::DeviceProfile saved = engine::Device::profile();
    engine::DeviceProfile notched = saved;
    notched.safeArea = {0, 0, static_cast<float>(notched.screenWidth), static_cast<float>(notched.screenHeight - 80)};
    engine::Device::SetProfile(notched);
    run();
    engine::Device::SetProfile(saved);
  }

  std::string packed;
};
