/*
 * Checks which UI objects a point on the screen hits, in what order, and which clicks and pointer
 * events follow. The tests build a small page from canvases and images, then work at one of two
 * levels: they ask for the raw hit list and compare names from the topmost object down, or they
 * send a finger through the event system or the probe hooks and count what the handlers saw.
 */
#include "UiFixture.h"

#include "platform/scene/Probes.h"

namespace engine::testing {
namespace {

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> out;
  for (auto& h : hits) out.push_back(h.gameObject->name());
  return out;
}

// Refuses hits on the left half of its rect.
struct RightHalfOnly : Component, IRaycastFilter {
  // Compares in screen coordinates and leaves out the centre line itself: for a rect centred at x
  // 360, a point at 380 passes, while 340 and 360 are refused.
  bool IsRaycastLocationValid(Vec2 p) const override { return p.x > ScreenRectOf(*gameObject()).Center().x; }
};

// The images share one centre, so sorting and hierarchy alone decide the list: Raised sorts at 10,
// High at 5 and Low at 0, and inside Low a child comes before its parent.
TEST_F(UiTest, RaycastOrdersHitsByCanvasSortingThenHierarchy) {
  GameObject* low = MakeCanvas("Low", 0);
  GameObject* high = MakeCanvas("High", 5);
  MakeImage(low, "LowFirst", {0, 0}, {300, 300});
  GameObject* lowSecond = MakeImage(low, "LowSecond", {0, 0}, {200, 200})->gameObject();
  MakeImage(high, "HighImage", {0, 0}, {100, 100});
  // a nested canvas that overrides sorting draws and takes hits above both roots...
  GameObject* raised = MakeImage(low, "Raised", {0, 0}, {50, 50})->gameObject();
  raised->AddComponent<Canvas>()->SetOverrideSorting(true);
  raised->GetComponent<Canvas>()->SetSortingOrder(10);
  raised->AddComponent<GraphicRaycaster>();
  // ...while a nested canvas without a raycaster takes none
  GameObject* deaf = MakeImage(lowSecond, "Deaf", {0, 0}, {40, 40})->gameObject();
  // Deaf also lies under the tested point, so its absence from the expected names comes from the
  // missing raycaster and not from its place.
  deaf->AddComponent<Canvas>();
  // a child of a later sibling draws above earlier siblings
  MakeImage(lowSecond, "LowChild", {0, 0}, {150, 150});

  Vec2 centre{360, 640};
  EXPECT_EQ(Names(ui::RaycastAll(engine.world(), centre)),
            (std::vector<std::string>{"Raised", "HighImage", "LowChild", "LowSecond", "LowFirst"}));
  // outside the small ones only the large ones remain
  EXPECT_EQ(Names(ui::RaycastAll(engine.world(), {360 + 120, 640})), (std::vector<std::string>{"LowFirst"}));

  // sorting order changes at run time reorder hits; a raycaster reports only its canvas
  high->GetComponent<Canvas>()->SetSortingOrder(-1);
  EXPECT_EQ(Names(ui::RaycastAll(engine.world(), centre)),
            (std::vector<std::string>{"Raised", "LowChild", "LowSecond", "LowFirst", "HighImage"}));
  EXPECT_EQ(Names(high->GetComponent<GraphicRaycaster>()->Raycast(centre)), (std::vector<std::string>{"HighImage"}));
}

TEST_F(UiTest, RaycastSkipsNonTargetsMaskedOutPartsAndFilteredPoints) {
  GameObject* canvas = MakeCanvas("Page");
  Image* back = MakeImage(canvas, "Back", {0, 0}, {400, 400});
  Image* label = MakeImage(canvas, "Label", {0, 0}, {400, 400});
  label->SetRaycastTarget(false);
  GameObject* viewport = MakeImage(canvas, "Viewport", {0, 0}, {100, 100})->gameObject();
  viewport->GetComponent<Image>()->SetRaycastTarget(false);
  // The mask cuts Item's reach from 150 to 50 on each side, so a point 100 to the right of the
  // centre hits only Back.
  viewport->AddComponent<RectMask2D>();
  MakeImage(viewport, "Item", {0, 0}, {300, 300});
  Image* half = MakeImage(canvas, "Half", {0, 150}, {100, 50});
  half->gameObject()->AddComponent<RightHalfOnly>();

  Vec2 c{360, 640};
  EXPECT_EQ(Names(ui::RaycastAll(engine.world(), c)), (std::vector<std::string>{"Item", "Back"}));
  // the item reaches beyond the mask, but hits there fall through
  EXPECT_EQ(Names(ui::RaycastAll(engine.world(), {c.x + 100, c.y})), (std::vector<std::string>{"Back"}));
  // Half spans 125 to 175 above the centre and 50 to each side; 20 to the right is in the part its
  // filter accepts, 20 to the left is not.
  EXPECT_EQ(Names(ui::RaycastAll(engine.world(), {c.x + 20, c.y + 150})), (std::vector<std::string>{"Half", "Back"}));
  EXPECT_EQ(Names(ui::RaycastAll(engine.world(), {c.x - 20, c.y + 150})), (std::vector<std::string>{"Back"}));
  // inactive objects and disabled graphics take no hits
  back->SetEnabled(false);
  viewport->SetActive(false);
  EXPECT_TRUE(ui::RaycastAll(engine.world(), c).empty());
}

TEST_F(UiTest, ButtonUnderGroupThatBlocksNoRaycastsGetsNoClick) {
  GameObject* canvas = MakeCanvas("Page");
  Image* under = MakeImage(canvas, "Under", {0, 0}, {400, 400});
  int underClicks = 0;
  under->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++underClicks; });
  GameObject* panel = MakeRect(canvas, "Panel", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* group = panel->AddComponent<CanvasGroup>();
  Image* okImage = MakeImage(panel, "Ok", {0, 0}, {200, 100});
  int clicks = 0;
  auto* ok = okImage->gameObject()->AddComponent<Button>();
  ok->onClick.AddListener([&] { ++clicks; });

  std::string error;
  ASSERT_TRUE(ProbeHooks().tapObject(*okImage->gameObject(), error)) << error;
  EXPECT_EQ(clicks, 1);

  group->blocksRaycasts = false;
  // The tap goes through Ok to Under, which gets a real click; the probe reports failure because
  // another object took the finger, and names it in the error.
  EXPECT_FALSE(ProbeHooks().tapObject(*okImage->gameObject(), error));
  EXPECT_NE(error.find("Under"), std::string::npos) << error;
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(underClicks, 1);  // the finger reached what lies beneath

  // a group that is not interactable still takes the tap but the button ignores it
  group->blocksRaycasts = true;
  group->interactable = false;
  EXPECT_TRUE(ProbeHooks().tapObject(*okImage->gameObject(), error));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(underClicks, 1);
  ok->SetInteractable(true);
  group->interactable = true;
  ok->SetInteractable(false);
  EXPECT_TRUE(ProbeHooks().tapObject(*okImage->gameObject(), error));
  EXPECT_EQ(clicks, 1);
}

// Icon is hit but has no handler, so the events go up to Row, where the trigger and the button
// both listen.
TEST_F(UiTest, PointerEventsReachNearestHandlerAndDragCancelsClick) {
  GameObject* canvas = MakeCanvas("Page");
  GameObject* row = MakeImage(canvas, "Row", {0, 0}, {400, 100})->gameObject();
  Image* icon = MakeImage(row, "Icon", {0, 0}, {50, 50});
  std::vector<std::string> seen;
  auto* trigger = row->AddComponent<EventTrigger>();
  for (auto kind : {PointerEvent::Enter, PointerEvent::Exit, PointerEvent::Down, PointerEvent::Up, PointerEvent::Click,
                    PointerEvent::BeginDrag, PointerEvent::Drag, PointerEvent::EndDrag})
    trigger->Add(kind, [&seen, kind](PointerEventData&) {
      // The names are looked up by the enum's numeric value, so their order has to follow
      // PointerEvent. The entries init and scroll hold the places of kinds that aren't registered
      // here.
      static const char* names[] = {"enter", "exit", "down", "up", "click", "init", "begin", "drag", "end", "scroll"};
      seen.push_back(names[static_cast<int>(kind)]);
    });
  int buttonClicks = 0;
  row->AddComponent<Button>()->onClick.AddListener([&] { ++buttonClicks; });

  EventSystem& es = EventSystem::Current();
  Vec2 p = ScreenRectOf(*icon->gameObject()).Center();
  es.Tap(p);
  // a lifted finger leaves what it was over
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  EXPECT_EQ(buttonClicks, 1);

  seen.clear();
  es.PointerDown(0, p);
  es.PointerMove(0, p + Vec2{3, 0});   // under the threshold: still a tap
  // The first move past the threshold gives both begin and drag, the next one only drag. Row
  // reaches 200 to each side, so at 80 the finger is still over it and the missing click is due to
  // the drag alone.
  es.PointerMove(0, p + Vec2{40, 0});  // a drag now
  es.PointerMove(0, p + Vec2{80, 0});
  es.PointerUp(0, p + Vec2{80, 0});
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "end", "exit"}));
  EXPECT_EQ(buttonClicks, 1);  // no click after a drag

  // a press that ends outside its object makes no click
  es.PointerDown(1, p);
  es.PointerUp(1, {10, 10});
  EXPECT_EQ(buttonClicks, 1);
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
  GameObject* canvas = MakeCanvas("Page");
  Image* left = MakeImage(canvas, "Left", {-200, 0}, {100, 100});
  Image* right = MakeImage(canvas, "Right", {200, 0}, {100, 100});
  int l = 0, r = 0;
  left->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++l; });
  right->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++r; });
  EventSystem& es = EventSystem::Current();
  Vec2 lp = ScreenRectOf(*left->gameObject()).Center(), rp = ScreenRectOf(*right->gameObject()).Center();
  es.PointerDown(0, lp);
  es.PointerDown(1, rp);
  EXPECT_TRUE(left->GetComponent<Button>()->isPressed());
  EXPECT_TRUE(right->GetComponent<Button>()->isPressed());
  es.PointerUp(1, rp);
  es.PointerUp(0, lp);
  EXPECT_EQ(l, 1);
  EXPECT_EQ(r, 1);
}

TEST_F(UiTest, TapAtUsesReferenceCoordinates) {
  Screen::SetSize(1080, 1920);
  GameObject* canvas = MakeCanvas("Page");
  GameObject* b = MakeRect(canvas, "TopLeft", {0, 1}, {0, 1}, {0, 0}, {100, 100}, {0, 1});
  b->AddComponent<Image>();
  int clicks = 0;
  b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  std::string error;
  // The screen is 1.5 times the 720 x 1280 page, and the points are in page units from the top
  // left. 50, 50 lands on the button; 150, 50 misses it, yet the tap still returns true, so only
  // the click count tells them apart.
  EXPECT_TRUE(ProbeHooks().tapAt({50, 50}, error));
  EXPECT_TRUE(ProbeHooks().tapAt({150, 50}, error));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
