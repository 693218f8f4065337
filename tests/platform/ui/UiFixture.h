#pragma once
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallUi();
    Screen::SetSize(720, 1280);
    EventSystem::Current().Reset();
  }
  void TearDown() override { EventSystem::Current().Reset(); }

  // A root canvas scaled from 720 x 1280 (match width), with a raycaster.
  GameObject* MakeCanvas(const std::string& name, int order = 0, bool raycaster = true) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Canvas>()->SetSortingOrder(order);
    o->AddComponent<CanvasScaler>();
    if (raycaster) o->AddComponent<GraphicRaycaster>();
    return o;
  }
  static GameObject* MakeRect(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos,
                              Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject* o = GameObject::Create(name, parent);
    Transform& t = o->transform();
    t.SetAnchors(anchorMin, anchorMax);
    t.SetPivot(pivot);
    t.SetSizeDelta(size);
    t.SetAnchoredPosition(pos);
    return o;
  }
  // A centred image of `size` at `pos` from the parent's centre.
  static Image* MakeImage(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    return MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size)->AddComponent<Image>();
  }
  // An input field with its text element.
  static InputField* MakeField(GameObject* parent, Vec2 pos = {0, 0}) {
    Image* box = MakeImage(parent, "Field", pos, {400, 80});
    Text* label = MakeRect(box->gameObject(), "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Text>();
    label->SetRaycastTarget(false);
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    return field;
  }
  // Screen point (pixels, y up) of a point given in reference pixels from the top-left (720 x 1280 space).
  Vec2 At(float x, float y) { return ui::ScreenFromReference(engine.world(), {x, y}); }

  Engine engine;
};

}  // namespace engine::testing
