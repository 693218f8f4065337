/*
 * Sends pointer events straight to objects through EventSystem and checks which bound callbacks
 * run and how the object's scale moves. The gates CanUseClick and CanControl and the hook
 * OnClickGo are static, so bindings share them and the fixture resets them on both sides of a
 * test. Press effects play over time, so the scale is read after the engine has advanced by 0.25.
 */
#include <gtest/gtest.h>

#include "frame/input/EventTriggers.h"
#include "frame/input/MonoEventComponent.h"
#include "platform/scene/Engine.h"
#include "platform/tween/MediaModule.h"

using namespace engine;
using Se = SoundClassify::SeType;

namespace {

class MonoEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallMedia(engine);
    MonoEventComponent::CanUseClick = true;
    MonoEventComponent::CanControl = nullptr;
    MonoEventComponent::OnClickGo = nullptr;
    layer = GameObject::Create("Init")->AddComponent<MonoEventComponent>();
  }
  // The callbacks a test installs capture its locals by reference. Being static, they would
  // outlive those locals, and a later click would call into a dead frame.
  void TearDown() override {
    MonoEventComponent::CanUseClick = true;
    MonoEventComponent::CanControl = nullptr;
    MonoEventComponent::OnClickGo = nullptr;
  }
  static void Send(GameObject* o, PointerEvent kind) {
    PointerEventData d;
    EventSystem::Execute(o, kind, d);
  }
  Engine engine;
  MonoEventComponent* layer = nullptr;
};

}  // namespace

TEST_F(MonoEventTest, GatesDecideActionAndHook) {
  struct Case {
    bool canUseClick;
    int control;  // 0 none, 1 allows, 2 refuses
    bool hasAction;
    bool actionRuns, hookRuns;
  };
  // The hook depends on the two gates and not on the action: with both open and no action bound,
  // it still runs. An allowing CanControl does not override CanUseClick, as the last case shows.
  for (Case c : {Case{true, 0, true, true, true}, Case{false, 0, true, false, false}, Case{true, 1, true, true, true},
                 Case{true, 2, true, false, false}, Case{true, 0, false, false, true},
                 Case{false, 1, false, false, false}}) {
    auto* button = GameObject::Create("Button");
    int actions = 0;
    GameObject* hooked = nullptr;
    MonoEventComponent::CanUseClick = c.canUseClick;
    // An empty function stands for having no control gate at all.
    MonoEventComponent::CanControl =
        c.control == 0 ? std::function<bool(GameObject*)>() : [&](GameObject*) { return c.control == 1; };
    MonoEventComponent::OnClickGo = [&](GameObject* o) { hooked = o; };
    layer->AddClickTriggerNoTween(button, c.hasAction ? std::function<void()>([&] { ++actions; }) : nullptr, Se::Button);
    Send(button, PointerEvent::Click);
    EXPECT_EQ(actions == 1, c.actionRuns) << c.canUseClick << c.control << c.hasAction;
    EXPECT_EQ(hooked == button, c.hookRuns) << c.canUseClick << c.control << c.hasAction;
    button->Destroy();
  }
}

TEST_F(MonoEventTest, RebindingReplacesTheClickAndIndexIsFixed) {
  auto* button = GameObject::Create("Button");
  int first = 0, second = -1;
  layer->AddClickTrigger(button, [&] { ++first; }, false, Se::Button);
  // Replacement works across the two binding methods. Starting second at -1 tells a callback that
  // never ran from one that received the wrong index.
  layer->AddClickTriggerNoTween(button, [&](int i) { second = i; }, 3, Se::Button);
  Send(button, PointerEvent::Click);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 3);
}

TEST_F(MonoEventTest, PressEffectShrinksFromTheBoundScaleEvenWhenClicksAreBlocked) {
  auto* button = GameObject::Create("Button");
  // The scale must be set before binding, as the effect works from the scale at that time: 2 goes
  // to 1.9 while held and back to 2 on release.
  button->transform().SetLocalScale({2, 2, 2});
  layer->AddClickTrigger(button, [] {}, true, Se::Button);
  MonoEventComponent::CanUseClick = false;
  Send(button, PointerEvent::Down);
  engine.Advance(0.25);
  EXPECT_NEAR(button->transform().localScale().x, 1.9f, 1e-4);
  Send(button, PointerEvent::Up);
  engine.Advance(0.25);
  EXPECT_NEAR(button->transform().localScale().x, 2.0f, 1e-4);
}

TEST_F(MonoEventTest, PointerDownWithActionChecksOnlyControlAndClearTriggerDropsPressEntries) {
  auto* obj = GameObject::Create("Hole");
  int downs = 0;
  MonoEventComponent::CanUseClick = false;
  layer->AddPointerDown(obj, [&](PointerEventData&) { ++downs; });
  Send(obj, PointerEvent::Down);
  EXPECT_EQ(downs, 1);
  MonoEventComponent::CanUseClick = true;
  // A known scale makes a leftover press tween visible in the exact comparison below.
  obj->transform().SetLocalScale({1, 1, 1});
  int clicks = 0;
  layer->AddEventTrigger(obj, PointerEvent::Click, [&](PointerEventData&) { ++clicks; }, Se::Button, false, true);
  Send(obj, PointerEvent::Down);  // cleared: no press tween, no earlier down entry
  engine.Advance(0.25);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(obj->transform().localScale().x, 1.f);
  Send(obj, PointerEvent::Click);
  EXPECT_EQ(clicks, 1);
}
