#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/scenes/scratch/CardLayout.h"
#include "reward_sdk/scenes/scratch/EraseMask.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"

namespace sdk = Drelmo::Sorvik::QXSDK;

namespace {

std::shared_ptr<engine::Texture2D> Cover(int w, int h, int transparentBorder = 0) {
  auto t = std::make_shared<engine::Texture2D>(w, h);
  t->Fill(engine::Color{0.5f, 0.5f, 0.5f, 1});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < transparentBorder || y < transparentBorder || x >= w - transparentBorder || y >= h - transparentBorder)
        t->SetPixel(x, y, engine::Color{0, 0, 0, 0});
  return t;
}

int Cleared(const engine::Texture2D& t) {
  int n = 0;
  for (size_t i = 3; i < t.pixels().size(); i += 4) n += t.pixels()[i] == 0;
  return n;
}

}  // namespace

class EraseMaskTest : public SdkViewFixture {
 protected:
  sdk::EraseMask* Make(int w, int h, int brush, int border = 0) {
    engine::GameObject* o = engine::GameObject::Create("Cover");
    o->transform().SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
    o->AddComponent<engine::RawImage>();
    auto* m = o->AddComponent<sdk::EraseMask>();
    m->brushSize = brush;
    m->EraseInit(Cover(w, h, border));
    m->eraserStartEvent = [this] { ++starts; };
    m->eraserEndEvent = [this] { ++ends; };
    return m;
  }
  void RunFor(double seconds) {
    double end = engine.clock().time() + seconds;
    while (engine.clock().time() < end) engine.StepFrames(1);
  }
  int starts = 0, ends = 0;
};

// A centre press clears the brush disc (lattice points within the radius, in the window [c - b, c + b)) on odd
// and even covers; a press
// outside erases nothing and starts no progress checks; presses at the edges never write outside the cover.
TEST_F(EraseMaskTest, DiscPressesOutsideAndEdges) {
  struct Case {
    int w, h, brush, centreCount;
  } cases[] = {{21, 21, 3, 27}, {20, 20, 3, 27}, {9, 8, 2, 11}};
  for (auto c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    starts = ends = 0;
    sdk::EraseMask* m = Make(c.w, c.h, c.brush);
    EXPECT_EQ(m->maxColorA, c.w * c.h);
    m->CheckLocalPoint({static_cast<float>(c.w), 0});
    m->CheckLocalPoint({0, -static_cast<float>(c.h) / 2});
    EXPECT_EQ(m->colorA, 0);
    EXPECT_FALSE(m->isStartEraser);
    EXPECT_EQ(starts, 0);
    m->CheckLocalPoint({0, 0});
    EXPECT_EQ(m->colorA, c.centreCount);
    EXPECT_EQ(Cleared(*m->MyTex), c.centreCount);
    EXPECT_EQ(starts, 1);
    for (float x : {-c.w / 2.f + 0.5f, c.w / 2.f - 0.5f})
      for (float y : {-c.h / 2.f + 0.5f, c.h / 2.f - 0.5f}) m->CheckLocalPoint({x, y});
    EXPECT_EQ(Cleared(*m->MyTex), m->colorA) << "every count is one pixel of the cover";
    EXPECT_EQ(m->MyTex->pixels().size(), static_cast<size_t>(c.w * c.h * 4));
    m->gameObject()->Destroy();
  }
}

// The cover finishes at 70.00 % cleared (measured every 0.2 s from the first erase), not at 69.99 %; a cover
// with a transparent border counts only its opaque pixels, so it still finishes.
TEST_F(EraseMaskTest, FinishesAtTheRateOfItsOpaquePixels) {
  sdk::EraseMask* m = Make(100, 100, 1);
  std::vector<double> progress;
  m->eraserProgressEvent = [&](double p) { progress.push_back(p); };
  m->CheckLocalPoint({0, 0});
  m->colorA = 6999;
  engine.StepFrames(12);
  EXPECT_EQ(m->curFate, 69.99);
  EXPECT_FALSE(m->isEndEraser);
  EXPECT_GE(progress.size(), 2u);
  m->colorA = 7000;
  RunFor(0.25);
  EXPECT_TRUE(m->isEndEraser);
  EXPECT_FALSE(m->gameObject()->activeSelf());
  EXPECT_EQ(ends, 1);
  RunFor(0.5);
  EXPECT_EQ(ends, 1);

  ends = 0;
  sdk::EraseMask* bordered = Make(40, 40, 30, 5);
  EXPECT_EQ(bordered->maxColorA, 30 * 30);
  bordered->CheckLocalPoint({0, 0});
  RunFor(0.25);
  EXPECT_TRUE(bordered->isEndEraser);
  EXPECT_EQ(ends, 1);
}

// Drags: the first only stores its point; a step no longer than 1 only moves it; a longer step erases along a
// quadratic curve of length / 12 segments (1 to 10). Locked covers refuse everything.
TEST_F(EraseMaskTest, BezierSegmentsAndDragRules) {
  sdk::EraseMask* m = Make(10, 10, 1);
  struct Case {
    float length;
    int segments;
  } cases[] = {{5, 1}, {12, 1}, {25, 2}, {119, 9}, {500, 10}};
  for (auto c : cases) EXPECT_EQ(m->SegmentsFor(c.length), c.segments) << c.length;
  auto points = sdk::EraseMask::Beizier({0, 0}, {10, 10}, {20, 0}, 4);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_FLOAT_EQ(points[2].x, 10);
  EXPECT_FLOAT_EQ(points[2].y, 5);
  EXPECT_EQ(sdk::EraseMask::Beizier({0, 0}, {0, 0}, {3, 3}, 1).size(), 2u);

  m->SetLock(true);
  m->OnPointerDown({1, 1});
  EXPECT_FALSE(m->startDraw);
  m->SetLock(false);
  m->OnPointerDown({1, 1});
  EXPECT_TRUE(m->startDraw);
  m->OnDrag({5, 5});
  EXPECT_TRUE(m->twoPoints);
  m->OnDrag({5.5f, 5.5f});
  EXPECT_EQ(m->lastPos.x, 5.5f);
  m->OnDrag({60, 5.5f});
  EXPECT_EQ(m->lastPos.x, 60);
  m->OnPointerUp();
  EXPECT_FALSE(m->startDraw);
  EXPECT_FALSE(m->twoPoints);
}

// Every grid shows the award symbol exactly three times and six other, different symbols.
TEST(CardLayoutGrid, ThreeAwardCellsAndSixDistinctOthers) {
  for (unsigned seed = 0; seed < 500; ++seed) {
    std::mt19937 random(seed);
    int award = static_cast<int>(seed % 8);
    std::array<int, 9> grid = sdk::CardLayout::DrawGrid(award, 8, random);
    std::multiset<int> ids(grid.begin(), grid.end());
    ASSERT_EQ(ids.count(award), 3u) << "seed " << seed;
    std::set<int> others;
    for (int id : grid)
      if (id != award) {
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 8);
        others.insert(id);
      }
    ASSERT_EQ(others.size(), 6u) << "seed " << seed;
  }
}
