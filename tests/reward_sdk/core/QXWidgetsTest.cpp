/*
 * Builds small object trees under a 720 by 1280 canvas and checks the scrolling grid and the
 * smaller view helpers on them. For the grid, the template, spacing and cell factory are set
 * first, then SetCellCount creates the cells, and scrolling hands the same objects to other
 * indices. The remaining tests cover the scaler's aspect switch, a delayed fade, click
 * pass-through and the end-of-list callback, stepping frames where a component needs them.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "reward_sdk/core/widgets/QXScrollGridVertical.h"
#include "reward_sdk/core/widgets/QXWidgets.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"

namespace {

using namespace Drelmo::Sorvik::QXSDK;
using engine::GameObject;

class QXWidgetsTest : public SdkViewFixture {
 protected:
  void SetUp() override {
    SdkViewFixture::SetUp();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    canvas->transform().SetSizeDelta({720, 1280});
  }
  // A grid of `size` whose cell template is `cell` big, with `spacing` below each cell.
  QXScrollGridVertical* Grid(engine::Vec2 size, engine::Vec2 cell, float spacing) {
    GameObject* o = GameObject::Create("Grid", canvas);
    o->transform().SetSizeDelta(size);
    GameObject* temp = GameObject::Create("Cell", o);
    temp->transform().SetSizeDelta(cell);
    auto* grid = o->AddComponent<QXScrollGridVertical>();
    grid->tempCell = temp;
    grid->spacing = spacing;
    // The cell size is captured by value because the grid calls this factory after Grid() has
    // returned.
    grid->makeCell = [cell](GameObject& content) {
      GameObject* c = GameObject::Create("Cell", &content);
      c->transform().SetSizeDelta(cell);
      return c;
    };
    grid->AddCellListener([this](QXScrollGridCell& c) { bound.push_back(c.index()); });
    return grid;
  }
  // Collects the indices of the active cells and fails if two of them carry the same index. Empty
  // references and inactive cells are skipped, since the list may hold cells that are not in use.
  std::set<int> ShownIndices(QXScrollGridVertical& grid) {
    std::set<int> shown;
    for (auto& ref : grid.cellList())
      if (ref && ref->activeSelf()) {
        EXPECT_TRUE(shown.insert(ref->GetComponent<QXScrollGridCell>()->index()).second);
      }
    return shown;
  }
  GameObject* canvas = nullptr;
  std::vector<int> bound;
};

TEST_F(QXWidgetsTest, GridMetricsAndCounts) {
  // Columns are the width over the cell width, at least one: 300 / 100 = 3, and 80 / 100 still
  // gives 1. Rows are 200 / (90 + 10) = 2. One extra row of objects is kept for scrolling, so at
  // most 3 * 3 = 9, or fewer if the list is shorter. Ten items fill four rows of 100, hence 400,
  // and the content is never lower than the 200 viewport.
  struct Case {
    const char* name;
    engine::Vec2 size, cell;
    int count;
    int col, row, objects;
    float contentHeight;
  } cases[] = {
      {"ten items, three columns, two rows", {300, 200}, {100, 90}, 10, 3, 2, 9, 400},
      {"empty list", {300, 200}, {100, 90}, 0, 3, 2, 0, 200},
      {"negative count", {300, 200}, {100, 90}, -3, 3, 2, 0, 200},
      {"shorter than the viewport", {300, 200}, {100, 90}, 2, 3, 2, 2, 200},
      {"viewport narrower than a cell", {80, 200}, {100, 90}, 4, 1, 2, 3, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QXScrollGridVertical* grid = Grid(c.size, c.cell, 10);
    grid->SetCellCount(c.count);
    EXPECT_EQ(grid->col(), c.col);
    EXPECT_EQ(grid->row(), c.row);
    EXPECT_EQ(static_cast<int>(grid->cellList().size()), c.objects);
    EXPECT_FLOAT_EQ(grid->content()->transform().size().y, c.contentHeight);
    std::set<int> expected;
    // At the top of the list the objects hold the first indices in order.
    for (int i = 0; i < c.objects; ++i) expected.insert(i);
    EXPECT_EQ(ShownIndices(*grid), expected);
  }
}

// Ten items share nine objects, so item 9 has none until the list is scrolled. At the bottom it
// must appear while the object count stays at nine, which shows that a cell was rebound and not
// created.
TEST_F(QXWidgetsTest, GridRecyclesCellsWhileScrolling) {
  QXScrollGridVertical* grid = Grid({300, 200}, {100, 90}, 10);
  grid->SetCellCount(10);
  auto* list = grid->gameObject()->GetComponent<engine::ScrollRect>();
  EXPECT_EQ(ShownIndices(*grid).count(9), 0u);
  list->SetVerticalNormalizedPosition(0);  // to the bottom
  engine.StepFrames(1);
  std::set<int> shown = ShownIndices(*grid);
  EXPECT_EQ(shown.count(9), 1u);
  EXPECT_EQ(grid->cellList().size(), 9u);
  list->SetVerticalNormalizedPosition(1);
  engine.StepFrames(1);
  EXPECT_EQ(ShownIndices(*grid).count(0), 1u);

  grid->SetCellCount(4);  // shrinking hides what is no longer in the list
  // Four items need two rows of 100, exactly the viewport height, so all four are visible.
  EXPECT_EQ(ShownIndices(*grid), (std::set<int>{0, 1, 2, 3}));
}

TEST_F(QXWidgetsTest, GridWithoutTemplateLogsAndTriesAgain) {
  GameObject* o = GameObject::Create("Grid", canvas);
  auto* grid = o->AddComponent<QXScrollGridVertical>();
  // Without a tempCell there is no cell size to lay out with, so the call logs the message and
  // inited() stays false.
  grid->SetCellCount(3);
  EXPECT_FALSE(grid->inited());
  EXPECT_TRUE(Logged("tempCell不能为空！"));
}

TEST_F(QXWidgetsTest, AspectSwitchOfTheScaler) {
  // 1920 / 1080 is about 1.78 and selects 1; the taller 2340 / 1080, about 2.17, selects 0.
  for (auto [w, h, match] : {std::tuple{1080, 1920, 1.f}, std::tuple{1080, 2340, 0.f}}) {
    engine::Screen::SetSize(w, h);
    GameObject* o = GameObject::Create("View");
    // Kept inactive while it is put together, so that activation finds the scaler in place. The
    // starting 0.5 is neither expected result, so a match proves that the adjuster wrote the
    // value.
    o->SetActive(false);
    auto* scaler = o->AddComponent<engine::CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    o->AddComponent<QXViewAdjust>();
    o->SetActive(true);
    EXPECT_EQ(scaler->matchWidthOrHeight, match) << w << "x" << h;
  }
  // The screen size is shared by all tests, so it is put back to the size the canvas uses.
  engine::Screen::SetSize(720, 1280);
}

TEST_F(QXWidgetsTest, NoThanksFadesInAfterItsDelay) {
  GameObject* o = GameObject::Create("NoThanks", canvas);
  auto* image = o->AddComponent<engine::Image>();
  o->AddComponent<QXNoThanksFade>();
  engine.StepFrames(1);
  EXPECT_FLOAT_EQ(image->color().a, 0);
  // The image is still fully transparent after about 2.9 s and opaque by 3.6 s, so both the delay
  // and the fade have to fit between these points.
  engine.Advance(2.9);
  EXPECT_FLOAT_EQ(image->color().a, 0);
  engine.Advance(0.7);
  EXPECT_FLOAT_EQ(image->color().a, 1);
}

TEST_F(QXWidgetsTest, PassThroughClickAndEndOfList) {
  GameObject* below = GameObject::Create("Below", canvas);
  below->transform().SetSizeDelta({200, 200});
  below->AddComponent<engine::Image>();
  int clicks = 0;
  below->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  // Same size and place as the object below and added after it, so it covers the button. The tap
  // must still reach the button, and exactly once.
  GameObject* above = GameObject::Create("Above", canvas);
  above->transform().SetSizeDelta({200, 200});
  above->AddComponent<engine::Image>();
  above->AddComponent<QXPassClickButton>();
  engine.StepFrames(1);
  engine::Vec2 centre = engine::ScreenRectOf(*above).Center();
  engine::EventSystem::Current().Tap(centre);
  EXPECT_EQ(clicks, 1);

  GameObject* listObject = GameObject::Create("List", canvas);
  auto* list = listObject->AddComponent<engine::ScrollRect>();
  auto* control = listObject->AddComponent<QXScrollRectControl>();
  int bottoms = 0;
  control->OnBottom = [&bottoms] { ++bottoms; };
  engine.StepFrames(1);
  engine::PointerEventData data;
  GameObject* content = GameObject::Create("Content", listObject);
  content->transform().SetSizeDelta({100, 1000});
  list->SetContent(content);
  list->SetVerticalNormalizedPosition(1);
  // The end of a drag is sent straight to the control, with no real drag. At position 1, the top,
  // it must not report the bottom; at 0 it must.
  control->OnPointerEvent(engine::PointerEvent::EndDrag, data);
  EXPECT_EQ(bottoms, 0);
  list->SetVerticalNormalizedPosition(0);
  control->OnPointerEvent(engine::PointerEvent::EndDrag, data);
  EXPECT_EQ(bottoms, 1);
}

}  // namespace
