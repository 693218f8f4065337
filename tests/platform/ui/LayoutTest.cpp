/*
 * Checks that anchors, layout groups, size fitters and images produce the expected rectangles.
 * Each test builds a small tree, forces a layout pass with ui::Refresh or LayoutRebuilder where
 * the result depends on one, and then reads sizes back. Three coordinate spaces appear: local
 * units from the transform, screen pixels from ScreenRectOf with y going up, and reference units
 * from the probe with y going down. Expected values are worked out by hand from the inputs.
 */
#include "UiFixture.h"

#include "platform/scene/Probes.h"
#include "platform/ui/Layout.h"

namespace engine::testing {
namespace {

// A screen size in pixels and the blend between fitting the width (0) and fitting the height (1).
struct ScreenCase {
  int width, height;
  float match;
  float scale;  // expected canvas scale factor
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

// Anchored and stretched rects land on the same reference-space rects on any phone, in pixels scaled by the
// canvas factor (match width: 1.5 on a 1080-wide phone; match height: 2048 / 1280 on a tablet).
TEST_P(RectLayoutTest, AnchoredAndStretchedRectsFollowTheScreen) {
  const ScreenCase& c = GetParam();
  Screen::SetSize(c.width, c.height);
  GameObject* canvas = MakeCanvas("Page");
  canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
  GameObject* stretched = MakeRect(canvas, "Body", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The offsets pull the edges in by 20 on each side, 30 at the bottom and 40 at the top, so the
  // body is 40 narrower and 70 lower than the canvas.
  stretched->transform().SetOffsetMin({20, 30});
  stretched->transform().SetOffsetMax({-20, -40});
  // Anchor and pivot are both the top-right corner, so the position is the gap of 10 units to the
  // screen edges.
  GameObject* corner = MakeRect(canvas, "Close", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1});
  // Stretched across the bottom edge: the size's x of 0 adds nothing to the canvas width, while y
  // is the plain height.
  GameObject* bottomBar = MakeRect(canvas, "Bar", {0, 0}, {1, 0}, {0, 0}, {0, 120}, {0.5f, 0});
  // The rects below are read only after this pass has applied the new screen size and match value.
  ui::Refresh(engine.world());

  float s = c.scale;
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-3);
  // For example 1080x2340 at 1.5 is a canvas of 720 x 1560 units.
  float cw = c.width / s, ch = c.height / s;  // canvas size in reference units
  Vec2 canvasSize = canvas->transform().size();
  EXPECT_NEAR(canvasSize.x, cw, 1e-2);
  EXPECT_NEAR(canvasSize.y, ch, 1e-2);

  Rect body = ScreenRectOf(*stretched);
  EXPECT_NEAR(body.x, 20 * s, 0.05);
  EXPECT_NEAR(body.y, 30 * s, 0.05);
  EXPECT_NEAR(body.width, (cw - 40) * s, 0.05);
  EXPECT_NEAR(body.height, (ch - 70) * s, 0.05);

  Rect close = ScreenRectOf(*corner);
  EXPECT_NEAR(close.x + close.width, c.width - 10 * s, 0.05);
  EXPECT_NEAR(close.y + close.height, c.height - 10 * s, 0.05);
  EXPECT_NEAR(close.width, 100 * s, 0.05);

  Rect bar = ScreenRectOf(*bottomBar);
  EXPECT_NEAR(bar.y, 0, 0.05);
  EXPECT_NEAR(bar.width, c.width, 0.05);
  EXPECT_NEAR(bar.height, 120 * s, 0.05);

  // world corners: bottom-left, top-left, top-right, bottom-right
  auto wc = corner->transform().GetWorldCorners();
  EXPECT_NEAR(wc[2].x, c.width - 10 * s, 0.05);
  // The lower edge lies 60 units below the top: the gap of 10 plus the height of 50.
  EXPECT_NEAR(wc[0].y, c.height - 60 * s, 0.05);

  // screen point -> local point of the body rect
  Vec2 local;
  // The body's bottom-left pixel must map to the origin of its own rect, which depends on the
  // pivot.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*stretched, {body.x, body.y}, local));
  EXPECT_NEAR(local.x, stretched->transform().rect().x, 0.05);
  EXPECT_NEAR(local.y, stretched->transform().rect().y, 0.05);

  // the probe reports reference coordinates, origin top-left
  auto r = ProbeHooks().screenRect(*corner);
  ASSERT_TRUE(r);
  // The left edge is 110 units from the right side: the gap of 10 plus the width of 100.
  EXPECT_NEAR(r->x, cw - 110, 0.05);
  EXPECT_NEAR(r->y, 10, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Phones, RectLayoutTest,
                         ::testing::Values(ScreenCase{720, 1280, 0, 1}, ScreenCase{1080, 2340, 0, 1.5f},
                                           ScreenCase{1536, 2048, 1, 1.6f}));

TEST_F(UiTest, VerticalGroupStacksChildrenAndFitterSizesContent) {
  GameObject* canvas = MakeCanvas("Page");
  GameObject* list = MakeRect(canvas, "List", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  // Order is left, right, top, bottom; the unequal last two would show a mix-up in the row
  // positions.
  group->padding = {10, 10, 20, 30};
  group->spacing = 5;
  // Keeps the rows at their preferred heights instead of sharing out spare height.
  group->childForceExpandHeight = false;
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  float heights[] = {40, 60, 80};
  std::vector<GameObject*> rows;
  for (int i = 0; i < 3; ++i) {
    GameObject* row = GameObject::Create("Row" + std::to_string(i), list);
    row->AddComponent<LayoutElement>()->preferredHeight = heights[i];
    rows.push_back(row);
  }
  GameObject* skipped = GameObject::Create("Ignored", list);
  skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
  GameObject* hidden = GameObject::Create("Hidden", list);
  // The large height would be plain to see in the total if an inactive child were counted.
  hidden->AddComponent<LayoutElement>()->preferredHeight = 500;
  hidden->SetActive(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas);

  // Top padding, three rows with two gaps, and bottom padding make 240. The ignored and hidden
  // children add neither height nor a gap.
  EXPECT_FLOAT_EQ(list->transform().size().y, 20 + 40 + 5 + 60 + 5 + 80 + 30);
  // The rows must start at 20, 65 and 130.
  float top = 20;
  for (int i = 0; i < 3; ++i) {
    auto p = ProbeHooks().screenRect(*rows[i]);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, top, 0.01) << i;
    EXPECT_NEAR(p->height, heights[i], 0.01) << i;
    EXPECT_NEAR(p->x, 10, 0.01);
    EXPECT_NEAR(p->width, 700, 0.01);  // expanded across, minus padding
    top += heights[i] + 5;
  }
}

TEST_F(UiTest, HorizontalGroupSharesExtraSpaceByFlexibleWeights) {
  GameObject* canvas = MakeCanvas("Page");
  GameObject* bar = MakeRect(canvas, "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 50});
  auto* h = bar->AddComponent<HorizontalLayoutGroup>();
  // Spare width then goes only to children with a flexible width of their own.
  h->childForceExpandWidth = false;
  GameObject* a = GameObject::Create("A", bar);
  a->AddComponent<LayoutElement>()->preferredWidth = 100;
  GameObject* b = GameObject::Create("B", bar);
  auto* le = b->AddComponent<LayoutElement>();
  le->preferredWidth = 100;
  le->flexibleWidth = 1;
  LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas);
  EXPECT_FLOAT_EQ(a->transform().size().x, 100);
  // The preferred widths use 200 of 400; A has no weight, so B takes the other 200 on top of its
  // 100.
  EXPECT_FLOAT_EQ(b->transform().size().x, 300);
  // No height was asked for, yet the child fills the bar from top to bottom.
  EXPECT_FLOAT_EQ(b->transform().size().y, 50);
}

TEST_F(UiTest, GridPlacesCellsRowByRow) {
  GameObject* canvas = MakeCanvas("Page");
  GameObject* grid = MakeRect(canvas, "Grid", {0, 1}, {0, 1}, {0, 0}, {330, 0}, {0, 1});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(GameObject::Create("C" + std::to_string(i), grid));
  LayoutRebuilder::ForceRebuildLayoutImmediate(*canvas);
  // Five cells in three columns need two rows: 2 * 50 plus one gap of 5.
  EXPECT_FLOAT_EQ(grid->transform().size().y, 105);
  // Cell 4 is the second cell of the second row: x = 100 + 10 and y = 50 + 5. The grid sits in the
  // canvas's top-left corner, so the probe's values are also offsets within the grid.
  auto r4 = ProbeHooks().screenRect(*cells[4]);
  ASSERT_TRUE(r4);
  EXPECT_NEAR(r4->x, 110, 0.01);
  EXPECT_NEAR(r4->y, 55, 0.01);
  EXPECT_NEAR(r4->width, 100, 0.01);
}

TEST_F(UiTest, ImagePreserveAspectAndNativeSize) {
  GameObject* canvas = MakeCanvas("Page");
  Image* img = MakeImage(canvas, "Icon", {0, 0}, {200, 100});
  auto sprite = Sprite::FromTexture(std::make_shared<Texture2D>(50, 50));
  img->SetSprite(sprite);
  img->SetPreserveAspect(true);
  // The square sprite is limited by the height of 100, so it is drawn 100 wide and centred, from
  // -50 to 50. The image's own rect stays 200 wide.
  Rect r = img->DrawRect();
  EXPECT_FLOAT_EQ(r.width, 100);
  EXPECT_FLOAT_EQ(r.x, -50);
  img->SetNativeSize();
  EXPECT_EQ(img->transform().size(), (Vec2{50, 50}));
}

}  // namespace
}  // namespace engine::testing
