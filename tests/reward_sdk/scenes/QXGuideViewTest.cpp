/*
 * Drives the guide overlays against a real page of buttons: a guide lifts one button above itself
 * by giving it a higher canvas order, waits for its tap, then puts the button back as it was. The
 * fixture builds the page and records taps in a journal, so each test can compare which handlers
 * ran and in what order. Most tests follow the same path: build the page, show a guide, tap, then
 * look at the journal, the canvases and the view manager. The last test leaves the guides and
 * checks how entry buttons follow the scene switches.
 */
#include <gtest/gtest.h>

#include "platform/scene/Probes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/scenes/QXEntrance.h"
#include "reward_sdk/scenes/QXGuideView.h"
#include "reward_sdk/scenes/QXGuideView_ButtonClick.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::GraphicRaycaster;
using sdk::QXGuideView;
using sdk::QXGuideView_ButtonClick;

// A page below the guides: a canvas at `order` with two buttons, "Btn" (optionally on a canvas of its own) and
// "Other", each writing its tap into the journal.
class GuideViews : public SdkViewFixture {
 protected:
  void SetUp() override {
    SdkViewFixture::SetUp();
    Drelmo::Sorvik::QXSDKExtends::QXSDKExtends::Install();
  }
  // The page may be null if a test stops before building one. The extra frame lets work left by
  // the destroyed page and the reset manager finish before the base fixture is torn down.
  void TearDown() override {
    if (page) page->Destroy();
    sdk::SDKUIManager::ResetForTest();
    engine.StepFrames(1);
    SdkViewFixture::TearDown();
  }
  // Returns the button of "Btn" and keeps the root in `page`. A second call overwrites that
  // pointer, so a test that needs another page destroys the first one itself. The buttons sit at
  // 0.3 and 0.7 of the height so that they don't overlap.
  Button* Page(int order, bool btnHasCanvas = false) {
    nlohmann::json btnComponents = {{{"type", "Image"}, {"color", "#3366ff"}}, {{"type", "Button"}}};
    if (btnHasCanvas) {
      btnComponents.push_back({{"type", "Canvas"}, {"sortingOrder", 3}});
      btnComponents.push_back({{"type", "GraphicRaycaster"}});
    }
    nlohmann::json tree = {
        {"name", "Page"},
        {"rect", {{"stretch", true}}},
        {"components", {{{"type", "Canvas"}, {"sortingOrder", order}}, {{"type", "GraphicRaycaster"}}}},
        {"children",
         {{{"name", "Btn"}, {"rect", {{"anchor", {0.5, 0.3}}, {"size", {200, 100}}}}, {"components", btnComponents}},
          {{"name", "Other"},
           {"rect", {{"anchor", {0.5, 0.7}}, {"size", {200, 100}}}},
           {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}}}}};
    page = engine::Template::Instantiate(tree, nullptr, false);
    for (const char* name : {"Btn", "Other"}) {
      // Copied into the listener, which outlives this loop; each button so keeps its own name for
      // the journal.
      std::string tag = name;
      page->FindChild(name)->GetComponent<Button>()->onClick.AddListener([this, tag] { taps.push_back(tag); });
    }
    engine.StepFrames(1);
    return page->FindChild("Btn")->GetComponent<Button>();
  }
  // Goes through the tap probe, so a view lying above the button can take the tap, whereas
  // Button::Press reaches the handlers even under an overlay. The error text is dropped because
  // some tests expect the tap to be blocked; they judge by the journal.
  void Tap(const char* name) {
    std::string error;
    engine::ProbeHooks().tapObject(*page->FindChild(name), error);
    engine.StepFrames(1);
  }

  GameObject* page = nullptr;
  std::vector<std::string> taps;
};

TEST_F(GuideViews, TheHeldButtonRunsItsOwnHandlersThenTheGuidesOnceThenIsItselfAgain) {
  Button* btn = Page(5);
  QXGuideView* guide = QXGuideView::ShowView(20);
  ASSERT_TRUE(guide);
  // The qualified call picks the base class's version, which takes a callback and leaves the guide
  // open after the tap. The guide's own ShowButton, used in the next test, takes the button alone
  // and closes the guide.
  guide->QXGuideBaseView::ShowButton(btn, [this] { taps.push_back("guide"); });
  Canvas* raised = btn->gameObject()->GetComponent<Canvas>();
  ASSERT_TRUE(raised);
  // One above the guide: 20 + 1.
  EXPECT_EQ(raised->sortingOrder(), 21);
  EXPECT_TRUE(raised->overrideSorting());
  Tap("Other");
  EXPECT_TRUE(taps.empty()) << "the overlay covers the rest of the page";
  Tap("Btn");
  Tap("Btn");
  EXPECT_EQ(taps, (std::vector<std::string>{"Btn", "guide"})) << "lowered again, under the open guide";
  btn->Press();
  EXPECT_EQ(taps, (std::vector<std::string>{"Btn", "guide", "Btn"}));
  EXPECT_FALSE(btn->gameObject()->GetComponent<Canvas>()) << "the canvas the guide added went";
  EXPECT_FALSE(btn->gameObject()->GetComponent<GraphicRaycaster>());
  // Just the page's own listener is left; the guide's hook took itself off after its single run.
  EXPECT_EQ(btn->onClick.listenerCount(), 1u);
}

// The layers stack as guide 20, raised button 21, hand 22, so the hand is drawn over the button it
// points at. After the tap the view is no longer registered, and a second tap reaches the button
// as an ordinary one.
TEST_F(GuideViews, TheHandGuidePointsAtTheButtonAndClosesOnItsTap) {
  Button* btn = Page(5);
  QXGuideView* guide = QXGuideView::ShowView(20);
  ASSERT_TRUE(guide);
  guide->ShowButton(btn);
  engine.StepFrames(1);
  EXPECT_EQ(guide->target->transform().position(), btn->gameObject()->transform().position());
  EXPECT_EQ(guide->hand->GetComponent<Canvas>()->sortingOrder(), 22);
  Tap("Btn");
  EXPECT_EQ(taps, (std::vector<std::string>{"Btn"}));
  EXPECT_FALSE(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView));
  Tap("Btn");
  EXPECT_EQ(taps, (std::vector<std::string>{"Btn", "Btn"}));
}

// The button's canvas goes from order 3 to 21 and back to 3, with overrideSorting off again.
// Comparing pointers proves that the same components survive, and not equal copies: lowering
// removes a canvas or raycaster only where the guide added it.
TEST_F(GuideViews, LoweringKeepsTheCanvasAndRaycasterTheButtonHadBefore) {
  Button* btn = Page(5, true);
  Canvas* own = btn->gameObject()->GetComponent<Canvas>();
  GraphicRaycaster* ownRaycaster = btn->gameObject()->GetComponent<GraphicRaycaster>();
  QXGuideView* guide = QXGuideView::ShowView(20);
  ASSERT_TRUE(guide);
  guide->ShowButton(btn);
  EXPECT_EQ(own->sortingOrder(), 21);
  Tap("Btn");
  EXPECT_EQ(btn->gameObject()->GetComponent<Canvas>(), own);
  EXPECT_EQ(btn->gameObject()->GetComponent<GraphicRaycaster>(), ownRaycaster);
  EXPECT_EQ(own->sortingOrder(), 3);
  EXPECT_FALSE(own->overrideSorting());
  Tap("Btn");
  EXPECT_EQ(taps, (std::vector<std::string>{"Btn", "Btn"}));
}

TEST_F(GuideViews, AGuideClosedBeforeTheTapGivesTheButtonBack) {
  Button* btn = Page(5);
  // The two passes cover both sides of the frame in which the guide closes: the button pressed
  // before that frame ends, and tapped after it. In neither may the guide's callback run. Both use
  // the same page, so anything the first pass left on the button would show up in the second.
  for (bool tapBeforeTheFrameEnds : {true, false}) {
    taps.clear();
    QXGuideView* guide = QXGuideView::ShowView(20);
    ASSERT_TRUE(guide);
    guide->QXGuideBaseView::ShowButton(btn, [this] { taps.push_back("guide"); });
    guide->CloseView();
    if (tapBeforeTheFrameEnds) {
      btn->Press();  // the guide is gone, its hook has not run yet
      engine.StepFrames(1);
    } else {
      engine.StepFrames(1);
      Tap("Btn");
    }
    EXPECT_EQ(taps, (std::vector<std::string>{"Btn"})) << tapBeforeTheFrameEnds;
    EXPECT_FALSE(btn->gameObject()->GetComponent<Canvas>()) << tapBeforeTheFrameEnds;
    EXPECT_EQ(btn->onClick.listenerCount(), 1u) << tapBeforeTheFrameEnds;
  }
}

// The guide takes its order from the button's canvas. With the canvas at 0 it refuses, returning
// null and registering no view; with it at 5 the guide opens at 6 and its hand at 8. When forced,
// the mask is up after the first frame, while the hand appears only after a short delay.
TEST_F(GuideViews, TheButtonGuideOpensAboveTheButtonsCanvasOrNotAtAll) {
  Button* flat = Page(0);
  EXPECT_EQ(QXGuideView_ButtonClick::ShowView(flat, true), nullptr);
  EXPECT_FALSE(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_ButtonClick));
  page->Destroy();
  engine.StepFrames(1);

  Button* btn = Page(5);
  QXGuideView_ButtonClick* guide = QXGuideView_ButtonClick::ShowView(btn, true);
  ASSERT_TRUE(guide);
  EXPECT_EQ(guide->SortingOrder(), 6);
  engine.StepFrames(1);
  EXPECT_TRUE(guide->LockMask->activeSelf());
  EXPECT_FALSE(guide->guideHand->activeSelf());
  engine.Advance(0.15);
  EXPECT_TRUE(guide->guideHand->activeSelf());
  EXPECT_EQ(guide->guideHand->GetComponent<Canvas>()->sortingOrder(), 8);
  Tap("Other");
  EXPECT_TRUE(taps.empty()) << "the lock mask takes the tap";
  Tap("Btn");
  EXPECT_EQ(taps, (std::vector<std::string>{"Btn"}));
  EXPECT_FALSE(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_ButtonClick));
  Tap("Btn");
  Tap("Other");
  EXPECT_EQ(taps, (std::vector<std::string>{"Btn", "Btn", "Other"}));
}

// Without force there is no mask and a tap on the button leaves the guide open. OnNextGuideClick
// closes it, but does nothing while isLockView is set.
TEST_F(GuideViews, AnUnforcedButtonGuideStaysUntilClosedUnlessLocked) {
  Button* btn = Page(5);
  QXGuideView_ButtonClick* guide = QXGuideView_ButtonClick::ShowView(btn, false);
  ASSERT_TRUE(guide);
  engine.Advance(0.15);
  EXPECT_FALSE(guide->LockMask->activeSelf());
  Tap("Btn");
  EXPECT_TRUE(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_ButtonClick));
  guide->isLockView = true;
  guide->OnNextGuideClick();
  EXPECT_TRUE(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_ButtonClick));
  guide->isLockView = false;
  guide->OnNextGuideClick();
  EXPECT_FALSE(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_ButtonClick));
}

TEST_F(GuideViews, TheEntryButtonFollowsItsSceneSwitchAtEachRefreshAndAsksTheModel) {
  LogInWithScenes();
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.Slot = 0;
  // Stored in the fixture's field so that TearDown destroys the entries along with their parent.
  page = GameObject::Create("Entries");
  auto entry = [&](const char* name, sdk::SceneType type) {
    GameObject* o = GameObject::Create(name);
    o->SetParent(page);
    // The scene type is set before the first frame, when the entry decides whether to show. No
    // Button is added here, yet the test presses one later: it comes with the entrance.
    o->AddComponent<sdk::QXEntrance>()->sceneType = type;
    return o;
  };
  GameObject* slot = entry("Slot", sdk::SceneType::Slot);
  GameObject* wheel = entry("Turntable", sdk::SceneType::Turntable);
  GameObject* scratch = entry("Scratch", sdk::SceneType::ScratchCard);
  engine.StepFrames(1);
  EXPECT_FALSE(slot->activeSelf());
  EXPECT_FALSE(wheel->activeSelf()) << "the turntable has no switch";
  EXPECT_TRUE(scratch->activeSelf());
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.Slot = 1;
  engine.StepFrames(2);
  EXPECT_FALSE(slot->activeSelf()) << "only a refresh shows it";
  slot->GetComponent<sdk::QXEntrance>()->FlushUI();
  EXPECT_TRUE(slot->activeSelf());
  slot->GetComponent<Button>()->Press();
  EXPECT_TRUE(sdk::SlotModel::Instance().waitingForConfig()) << "the slot's model runs its show";
}

}  // namespace
