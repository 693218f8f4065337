#include "UiFixture.h"

#include "platform/ui/ScrollRect.h"

namespace engine::testing {
namespace {

class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* canvas = MakeCanvas("Page");
    view = MakeImage(canvas, "Scroll", {0, 0}, {400, 400})->gameObject();
    view->AddComponent<RectMask2D>();
    content = MakeRect(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 1200}, {0.5f, 1});
    scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->horizontal = false;
    scroll->onValueChanged.AddListener([this](Vec2 v) { values.push_back(v.y); });
    centre = ScreenRectOf(*view).Center();
  }
  float y() const { return content->transform().anchoredPosition().y; }
  // A finger drag by `dy` pixels over `frames` frames, then released. The drag starts with the first step
  // (past the threshold), so the content follows by dy - dy / frames.
  void Drag(float dy, int frames) {
    EventSystem& es = EventSystem::Current();
    es.PointerDown(0, centre);
    engine.StepFrames(1);
    for (int i = 1; i <= frames; ++i) {
      es.PointerMove(0, centre + Vec2{0, dy * i / frames});
      engine.StepFrames(1);
    }
    es.PointerUp(0, centre + Vec2{0, dy});
  }

  GameObject* view = nullptr;
  GameObject* content = nullptr;
  ScrollRect* scroll = nullptr;
  Vec2 centre;
  std::vector<float> values;
};

TEST_F(ScrollTest, DragMovesContentAndInertiaCarriesItOnUntilItStops) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
  Drag(300, 6);
  float released = y();
  EXPECT_NEAR(released, 250, 1);
  EXPECT_GT(scroll->velocity.y, 100);
  engine.StepFrames(5);
  float later = y();
  EXPECT_GT(later, released + 20);  // still moving
  engine.Advance(5);
  EXPECT_EQ(scroll->velocity.y, 0);
  EXPECT_LE(y(), 800.01f);  // within bounds (content 1200 - view 400) once settled
  EXPECT_FALSE(values.empty());
  EXPECT_LT(values.back(), 1);

  // without inertia the content stops where the finger left it
  scroll->inertia = false;
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(y(), 0, 0.01);
  Drag(200, 4);
  engine.StepFrames(10);
  EXPECT_NEAR(y(), 150, 1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 150 / 800.f, 0.01);
}

TEST_F(ScrollTest, ElasticEdgeSpringsBackAndClampedNeverLeaves) {
  Drag(-200, 4);  // pull down past the top
  EXPECT_LT(y(), 0);
  EXPECT_GT(y(), -150);  // the rubber band gives less than the finger moved
  engine.Advance(2);
  EXPECT_NEAR(y(), 0, 0.5);

  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag(-200, 4);
  EXPECT_NEAR(y(), 0, 0.01);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(y(), 800, 0.01);
}

TEST_F(ScrollTest, WheelScrollsAndDragInsideChildButtonSkipsItsClick) {
  EventSystem::Current().Scroll(centre, {0, -1 * 50});
  EXPECT_NEAR(y(), 50, 0.01);
  Image* item = MakeRect(content, "Item", {0, 1}, {1, 1}, {0, -100}, {0, 100}, {0.5f, 1})->AddComponent<Image>();
  int clicks = 0;
  item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  centre = ScreenRectOf(*item->gameObject()).Center();
  float before = y();
  Drag(60, 3);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(y(), before + 40, 1);
}

}  // namespace
}  // namespace engine::testing
