/*
 * Drives the guide engine end to end on a small table written to a temporary assets root.
 * Init(true) has to come first; after that an event on the bus starts a guide, and either the
 * static input hooks or HandleTrigger complete its steps. The fixture rebuilds the scene and opens
 * an in-memory store for each test, so saved progress does not carry over from one test to the
 * next.
 */
#include <gtest/gtest.h>

#include "frame/data/Data.h"
#include "frame/events/EventDispatcher.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/resources/ResourcesComponent.h"
#include "frame/tables/TableGuide.h"
#include "game/guide/GuideManagerComponent.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "tests/frame/TempAssetsRoot.h"

namespace {

using engine::GameObject;
using HT = GuideType::HandleType;

// Guides 7 and 9 both start on "OnLevelUp" "3"; guide 7 is one Click step, guide 9 a Talk step then a Click.
constexpr const char* kTable = R"({"list": [
  {"id": 7, "trigger_type": 2, "handle_type": 2, "trigger_value1": "3", "step_id": 1},
  {"id": 9, "trigger_type": 2, "handle_type": 1, "trigger_value1": "3", "step_id": 1},
  {"id": 9, "trigger_type": 0, "handle_type": 2, "step_id": 2, "breakBack": 0}]})";

class GuideEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::KeyValueStore::OpenInMemory();
    assets.Write("tablecs/TableGuide.json", kTable);
    // The table list is static and outlives a test, so it is unloaded here and again in TearDown;
    // otherwise guides read from an earlier table could still be in use.
    TableGuideList::Unload();
    Make();
  }
  void TearDown() override {
    if (host) host->Destroy();
    // The frame lets the destruction finish while the engine and the store still exist.
    eng.StepFrames(1);
    TableGuideList::Unload();
    engine::KeyValueStore::Close();
  }
  void Make() {
    host = GameObject::Create("Init");
    host->AddComponent<ResourcesComponent>();
    gm = host->AddComponent<GuideManagerComponent>();
    button = GameObject::Create("Button");
    other = GameObject::Create("Other");
    eng.StepFrames(1);  // Start installs the hooks
  }
  // An empty CanControl hook counts as permission, so the helper also works before Init.
  bool Allowed(GameObject* go) { return !MonoEventComponent::CanControl || MonoEventComponent::CanControl(go); }

  TempAssetsRoot assets{"guide-engine"};
  engine::Engine eng;
  GameObject *host = nullptr, *button = nullptr, *other = nullptr;
  GuideManagerComponent* gm = nullptr;
};

TEST_F(GuideEngineTest, WithoutInitEveryTapPassesAndHooksChangeNothing) {
  EXPECT_TRUE(Allowed(button));
  MonoEventComponent::OnClickGo(button);
  MonoEventComponent::OnDownGo(button);
  EventDispatcher::Dispatch("OnLevelUp", std::string("3"));
  EXPECT_FALSE(gm->IsGuiding());
}

TEST_F(GuideEngineTest, OnceOnlyGuidesStartInTableOrderAndAClickStepEndsTheGuide) {
  gm->Init(true);
  EventDispatcher::Dispatch("OnLevelUp", std::string("3"));
  EXPECT_EQ(gm->curGuideId, 7);
  gm->handler->SetGuidingGo(button);
  EXPECT_FALSE(Allowed(other)) << "a marked object swallows taps on others";
  EXPECT_TRUE(Allowed(button));
  MonoEventComponent::OnClickGo(button);
  EXPECT_FALSE(gm->IsGuiding());
  // The default of -1 differs from the expected 0, so a key that was never written fails the
  // check.
  EXPECT_EQ(engine::KeyValueStore::GetInt(GuideManagerComponent::SAVE_KEY_ID(), -1), 0)
      << "the finished guide is not resumed after a restart";

  EventDispatcher::Dispatch("OnLevelUp", std::string("3"));
  EXPECT_EQ(gm->curGuideId, 9) << "guide 7 started before";
  // curStep counts from 0 while step_id counts from 1: finishing the Talk row (step_id 1) gives
  // curStep 1, which is the row with step_id 2.
  gm->trigger->HandleTrigger(HT::Talk);  // step 1 follows at once (no trigger)
  EXPECT_EQ(gm->curStep, 1);
  gm->trigger->HandleTrigger(gm->GetCurGuideType());
  EXPECT_FALSE(gm->IsGuiding());
  EventDispatcher::Dispatch("OnLevelUp", std::string("3"));
  EXPECT_FALSE(gm->IsGuiding()) << "both started before";
}

TEST_F(GuideEngineTest, DragCompletesOnReleaseOverAnotherObjectAndGuideOpenSwitchesItOff) {
  gm->Init(true);
  EventDispatcher::Dispatch("OnLevelUp", std::string("3"));
  // With guildingGo2 set, the release decides the step: an up over the button where the press
  // began leaves guide 7 running, and entering the other object before the up ends it.
  gm->guildingGo2 = button;
  MonoEventComponent::OnDownGo(button);
  MonoEventComponent::OnEnterGo(button);
  MonoEventComponent::OnUpGo(button);
  EXPECT_TRUE(gm->IsGuiding()) << "released over the same object";
  MonoEventComponent::OnEnterGo(other);
  MonoEventComponent::OnUpGo(other);
  EXPECT_FALSE(gm->IsGuiding());

  Data::SetGuideOpen(1);
  gm->StartGuide(9, 0);
  EXPECT_FALSE(gm->IsGuiding());
  // Guide 9 has two rows, so its valid indices are 0 and 1. An index one past the end and a
  // negative one must both give an empty result.
  EXPECT_FALSE(gm->GetGuideStep(9, 2));
  EXPECT_FALSE(gm->GetGuideStep(9, -1));
}

}  // namespace
