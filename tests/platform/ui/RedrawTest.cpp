/*
 * Checks that the painter redraws only the parts of the picture that changed and that the result
 * equals a frame drawn whole. The main fixture builds a page with many kinds of graphic; its tests
 * change something, step the engine, let a Target draw the changes into a surface that keeps its
 * pixels, then look at the damage or compare pixels with a second Target. A target needs its first
 * frame before the change, or the change is lost in the first whole draw. Further tests cover the
 * damage list alone, released fonts, seams in sliced images and a real window.
 */
#include "UiFixture.h"

#include <chrono>
#include <functional>

#include <SDL.h>

#include "platform/render/Painter.h"
#include "platform/render/SdlDisplay.h"
#include "platform/scene/ChangeSignal.h"
#include "platform/tween/MediaModule.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"

namespace engine::testing {
namespace {

// Half the 720 x 1280 page, so one pixel is two page units and odd or fractional positions land
// between pixels.
constexpr int kW = 360, kH = 640;

// A software-rendered surface that keeps its pixels between frames, like the window's.
struct Target {
  Target() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    painter = std::make_unique<Painter>(renderer);
  }
  ~Target() {
    // The painter goes first while its renderer still lives, and the renderer before the surface
    // it draws on. Left to the member's own destructor, the painter would outlive both.
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  bool Changes(World& w) {
    bool drawn = painter->DrawChanges(w, kW, kH);
    // SDL may hold draw commands back in a batch; without the flush, At could read pixels from
    // before this frame.
    SDL_RenderFlush(renderer);
    return drawn;
  }
  void Full(World& w) {
    painter->DrawFrame(w, kW, kH);
    SDL_RenderFlush(renderer);
  }
  // Rows are pitch bytes apart, which can be more than 4 times the width. x must lie within 0 to
  // kW - 1 and y within 0 to kH - 1.
  Uint32 At(int x, int y) const { return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4); }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;
};

// The pixels where two targets differ, as "x,y" of the first few.
std::string Differences(const Target& a, const Target& b) {
  std::string out;
  int n = 0;
  // Every differing pixel is counted, but just the first five are listed; an empty result means
  // the two pictures are the same.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (a.At(x, y) != b.At(x, y) && n++ < 5) out += std::to_string(x) + "," + std::to_string(y) + " ";
  return n ? std::to_string(n) + " pixels differ, first at " + out : "";
}

// One region has to hold the whole of r; two regions that cover it only together don't count.
bool Covers(const std::vector<PixelRect>& regions, PixelRect r) {
  for (auto& g : regions)
    if (Intersect(g, r) == r) return true;
  return false;
}

// A page with art, plain fills, a fill bar, a rotated star, a text with a shadow, a masked strip, a faded group
// and a second canvas over the first.
class RedrawTest : public UiTest {
 public:
  // Also called by tests between cases, after DestroyAll, to rebuild the page. It resets the
  // screen size as well, which undoes the case that narrows the screen.
  void SetUp() override {
    UiTest::SetUp();
    Screen::SetSize(kW, kH);
    page = MakeCanvas("Page");
    back = MakeImage(page, "Back", {0, 0}, {720, 1280});
    back->SetColor({0.2f, 0.3f, 0.4f, 1});
    panel = MakeImage(page, "Panel", {0, 200}, {500, 300});
    panel->SetSprite(Sprites::Load("ui/common/panel"));
    panel->SetType(Image::Type::Sliced);
    star = MakeImage(page, "Star", {-150, -150}, {130, 130});
    star->SetSprite(Sprites::Load("ui/common/star"));
    star->transform().SetLocalEulerAngles({0, 0, 20});
    bar = MakeImage(page, "Bar", {0, -350}, {400, 40});
    bar->SetColor({0.9f, 0.6f, 0.1f, 1});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    label = MakeRect(page, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {400, 80})->AddComponent<Text>();
    label->SetText("Level 7");
    label->SetFontSize(48);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::White());
    label->gameObject()->AddComponent<Shadow>()->effectDistance = {3, -3};
    GameObject* strip = MakeRect(page, "Strip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -500}, {300, 60});
    strip->AddComponent<RectMask2D>();
    wide = MakeImage(strip, "Wide", {0, 0}, {600, 40});
    wide->SetColor({0, 1, 0, 1});
    group = MakeRect(page, "Group", {0.5f, 0.5f}, {0.5f, 0.5f}, {150, -150}, {200, 200})->AddComponent<CanvasGroup>();
    MakeImage(group->gameObject(), "Circle", {0, 0}, {160, 160})->SetSprite(Sprites::Load("ui/common/circle"));
    over = MakeCanvas("Over", 5);
    coin = MakeImage(over, "Coin", {100, 0}, {90, 90});
    coin->SetSprite(Sprites::Load("ui/common/circle"));
    coin->SetColor({1, 0.85f, 0.2f, 1});
    // Has no graphic, so moving it marks a change that leaves nothing to draw.
    empty = GameObject::Create("Empty", page);
  }

  GameObject *page = nullptr, *over = nullptr, *empty = nullptr;
  Image *back = nullptr, *panel = nullptr, *star = nullptr, *bar = nullptr, *wide = nullptr, *coin = nullptr;
  Text* label = nullptr;
  CanvasGroup* group = nullptr;
  Image* row[3] = {};
};

struct ChangeCase {
  const char* name;
  // Gets the fixture as an argument because the table is made before each rebuild of the page: the
  // objects are looked up when the change runs, not when the case is listed.
  std::function<void(RedrawTest&)> change;
  bool shows;       // the picture changes
  bool wholeFrame;  // every pixel is redrawn
};

// Each case gets a fresh page and target, and goes through four draws: the first frame, a quiet
// one, the one with the change, and another quiet one.
TEST_F(RedrawTest, EachKindOfChangeMarksTheFrameAndOnlyVisibleChangesDraw) {
  const ChangeCase cases[] = {
      {"active flag", [](RedrawTest& t) { t.star->gameObject()->SetActive(false); }, true, false},
      {"position", [](RedrawTest& t) { t.coin->transform().SetAnchoredPosition({40, 10}); }, true, false},
      {"rotation", [](RedrawTest& t) { t.star->transform().SetLocalEulerAngles({0, 0, 45}); }, true, false},
      {"scale", [](RedrawTest& t) { t.coin->transform().SetLocalScale({1.3f, 1.3f, 1}); }, true, false},
      {"rect size", [](RedrawTest& t) { t.panel->transform().SetSizeDelta({520, 320}); }, true, false},
      {"pivot", [](RedrawTest& t) { t.coin->transform().SetPivot({0, 0}); }, true, false},
      {"sprite", [](RedrawTest& t) { t.coin->SetSprite(Sprites::Load("ui/common/star")); }, true, false},
      {"colour", [](RedrawTest& t) { t.bar->SetColor({0.1f, 0.6f, 0.9f, 1}); }, true, false},
      {"tint", [](RedrawTest& t) { t.coin->SetTint({0.5f, 0.5f, 0.5f, 1}); }, true, false},
      {"fill amount", [](RedrawTest& t) { t.bar->SetFillAmount(0.8f); }, true, false},
      {"material colour", [](RedrawTest& t) { t.coin->EditMaterial().SetColor("_Color", {1, 0, 0, 1}); }, true, false},
      {"text", [](RedrawTest& t) { t.label->SetText("Level 8"); }, true, false},
      {"text style", [](RedrawTest& t) { t.label->SetFontStyle(FontStyle::Bold); }, true, false},
      {"canvas group alpha", [](RedrawTest& t) { t.group->SetAlpha(0.4f); }, true, false},
      {"sorting order", [](RedrawTest& t) { t.over->GetComponent<Canvas>()->SetSortingOrder(-5); }, true, false},
      {"sibling order", [](RedrawTest& t) { t.back->gameObject()->SetAsLastSibling(); }, true, true},
      {"mask off", [](RedrawTest& t) { t.wide->gameObject()->parent()->GetComponent<RectMask2D>()->SetEnabled(false); }, true, false},
      {"graphic added", [](RedrawTest& t) { MakeImage(t.page, "New", {0, 0}, {50, 50}); }, true, false},
      {"object destroyed", [](RedrawTest& t) { t.coin->gameObject()->Destroy(); }, true, false},
      {"screen size", [](RedrawTest&) { Screen::SetSize(kW - 1, kH); }, true, true},
      {"window exposed or refocused", [](RedrawTest&) { ChangeSignal::MarkAll(); }, true, true},
      {"same colour again", [](RedrawTest& t) { t.bar->SetColor(t.bar->color()); }, false, false},
      {"object without graphics moved", [](RedrawTest& t) { t.empty->transform().SetLocalPosition({5, 5, 0}); }, false, false},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine.world().DestroyAll();
    SetUp();
    Target target;
    ASSERT_TRUE(target.Changes(engine.world()));  // the first frame is drawn whole
    EXPECT_FALSE(target.Changes(engine.world())) << "a frame with no change draws nothing";
    EXPECT_TRUE(target.painter->lastDamage().empty());
    std::uint64_t before = ChangeSignal::generation();
    c.change(*this);
    engine.StepFrames(1);
    // Setting an equal value need not raise the generation, so this case is exempt; the moved
    // object without graphics is not, as it must mark the frame and still draw nothing. The
    // std::string makes this compare text and not pointers.
    if (c.name != std::string("same colour again")) {
      EXPECT_GT(ChangeSignal::generation(), before) << "the change marks the frame";
    }
    // Read after the change, since the screen size case makes it 359; Target::Changes would still
    // pass kW.
    int w = Screen::width();
    bool drawn = target.painter->DrawChanges(engine.world(), w, kH);
    EXPECT_EQ(drawn, c.shows);
    auto& damage = target.painter->lastDamage();
    EXPECT_EQ(!damage.empty(), c.shows);
    if (c.shows) {
      // Cuts both ways: a whole-frame case has to give exactly one region of the full size, and
      // any other visible case must not fall back to it.
      EXPECT_EQ(damage.size() == 1 && damage[0] == (PixelRect{0, 0, w, kH}), c.wholeFrame);
    }
    EXPECT_FALSE(target.painter->DrawChanges(engine.world(), w, kH)) << "drawn once, then at rest";
  }
}

// The old rectangle has to be in the damage to wipe the coin from where it was, the new one to
// draw it where it is now.
TEST_F(RedrawTest, TweenDamageCoversTheOldAndTheNewRectangle) {
  InstallMedia(engine);
  Target target;
  target.Changes(engine.world());
  // the coin's pixels (y down) from its screen rect
  auto pixels = [&] {
    // Turns y upside down and rounds inwards, so that just pixels wholly inside the coin are asked
    // for. At the start the rect is 45 wide from 207.5; that gives x 208 and width 44, ending at
    // 252 where the rect ends at 252.5.
    Rect r = ScreenRectOf(*coin->gameObject());
    return PixelRect{static_cast<int>(std::ceil(r.x)), static_cast<int>(std::ceil(kH - r.y - r.height)),
                     static_cast<int>(r.width) - 1, static_cast<int>(r.height) - 1};
  };
  tween::DOAnchorPos(coin->transform(), {100, 400}, 1);
  for (int frame = 0; frame < 10; ++frame) {
    PixelRect was = pixels();
    engine.StepFrames(1);
    PixelRect now = pixels();
    ASSERT_FALSE(was == now);
    ASSERT_TRUE(target.Changes(engine.world()));
    EXPECT_TRUE(Covers(target.painter->lastDamage(), was)) << frame;
    EXPECT_TRUE(Covers(target.painter->lastDamage(), now)) << frame;
    long long area = 0;
    for (auto& g : target.painter->lastDamage()) area += g.area();
    // The limit is 28800 pixels; the coin's box is 45 x 45, so old and new together come to about
    // 4050.
    EXPECT_LT(area, kW * kH / 8) << "a moving coin redraws about its own area";
  }
}

// One target goes through all the steps by partial redraws and is compared once at the end, so a
// stale pixel left by an early step still shows up unless a later redraw happens to cover it.
TEST_F(RedrawTest, PartialRedrawsMatchAFullRedrawPixelForPixel) {
  InstallMedia(engine);
  Target partial, full;
  partial.Changes(engine.world());
  const std::function<void()> steps[] = {
      [&] { coin->transform().SetAnchoredPosition({37.3f, -12.6f}); },
      [&] { label->SetText("Level 12"); },
      [&] { partial.painter->ReleaseUnused(), Fonts::Release(); },  // at rest: later redraws rebuild what they need
      [&] { bar->SetFillAmount(0.73f); },
      [&] { star->transform().SetLocalEulerAngles({0, 0, 33}); },
      [&] { star->transform().SetLocalScale({1.17f, 1.17f, 1}); },
      [&] { panel->SetColor({1, 0.9f, 0.9f, 1}); },
      [&] { wide->transform().SetAnchoredPosition({-41.5f, 3}); },
      [&] { group->SetAlpha(0.55f); },
      [&] { coin->transform().SetLocalScale({0.83f, 0.83f, 1}); },
      [&] { tween::DOAnchorPos(coin->transform(), {-120, 300}, 0.5f); },
      [&] { over->GetComponent<Canvas>()->SetSortingOrder(-1); },
      [&] { panel->gameObject()->SetSiblingIndex(1); },
      [&] { star->gameObject()->SetActive(false); },
      [&] { label->SetFontStyle(FontStyle::Italic); },
  };
  for (auto& step : steps) {
    step();
    for (int f = 0; f < 3; ++f) {
      engine.StepFrames(1);
      partial.Changes(engine.world());
    }
  }
  // No engine step comes between the last partial redraw and this, so both targets show the same
  // moment even if the tween is still running.
  full.Full(engine.world());
  EXPECT_EQ(Differences(partial, full), "");
}

// A change to how things look (colour, fill, scale, rotation, position) redraws from the last list without laying
// out; where it could reach further (a child of a layout group, a mask that clips others) everything is listed
// again. Either way the picture is the one a whole frame draws.
TEST_F(RedrawTest, LooksOnlyChangesRedrawWithoutLayingOutAndMatchAWholeFrame) {
  struct Case {
    const char* name;
    std::function<void(RedrawTest&)> change;
    bool looksOnly;
  };
  const Case cases[] = {
      {"colour", [](RedrawTest& t) { t.panel->SetColor({1, 0.8f, 0.8f, 1}); }, true},
      {"alpha to nothing", [](RedrawTest& t) { t.coin->SetAlpha(0); }, true},
      {"tint", [](RedrawTest& t) { t.star->SetTint({0.4f, 0.4f, 0.4f, 1}); }, true},
      {"fill", [](RedrawTest& t) { t.bar->SetFillAmount(0.2f); }, true},
      {"scale of a parent", [](RedrawTest& t) { t.group->transform().SetLocalScale({1.2f, 1.2f, 1}); }, true},
      {"rotation", [](RedrawTest& t) { t.star->transform().SetLocalEulerAngles({0, 0, 70}); }, true},
      {"position", [](RedrawTest& t) { t.coin->transform().SetAnchoredPosition({-60.5f, 80.25f}); }, true},
      {"text colour", [](RedrawTest& t) { t.label->SetColor({1, 0, 0, 1}); }, true},
      {"clipped child moved", [](RedrawTest& t) { t.wide->transform().SetAnchoredPosition({90, 0}); }, true},
      {"mask moved", [](RedrawTest& t) { t.wide->gameObject()->parent()->transform().SetAnchoredPosition({40, -450}); }, false},
      {"child of a layout group scaled", [](RedrawTest& t) { t.row[1]->transform().SetLocalScale({1.5f, 1.5f, 1}); }, false},
      {"text", [](RedrawTest& t) { t.label->SetText("Level 9"); }, false},
      {"active flag", [](RedrawTest& t) { t.coin->gameObject()->SetActive(false); }, false},
      {"size", [](RedrawTest& t) { t.panel->transform().SetSizeDelta({300, 300}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.world().DestroyAll();
    SetUp();
    GameObject* rowObject = MakeRect(page, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 450}, {400, 60});
    auto* layout = rowObject->AddComponent<HorizontalLayoutGroup>();
    layout->childControlWidth = layout->childControlHeight = false;
    for (int i = 0; i < 3; ++i) {
      // Made before the first draw, so that adding the row is not part of the measured change; the
      // case for the layout group then scales the middle cell.
      row[i] = MakeImage(rowObject, "Cell" + std::to_string(i), {0, 0}, {60, 60});
      row[i]->SetColor({0.3f * i, 0.5f, 1, 1});
    }
    Target partial, full;
    partial.Changes(engine.world());
    c.change(*this);
    engine.StepFrames(1);
    EXPECT_TRUE(partial.Changes(engine.world()));
    EXPECT_EQ(partial.painter->lastLookedOnly(), c.looksOnly);
    full.Full(engine.world());
    EXPECT_EQ(Differences(partial, full), "");
  }
}

// A looping glow (a scale and colour animation) redraws its own pixels every frame and nothing else.
TEST_F(RedrawTest, ALoopingGlowRedrawsOnlyItsOwnArea) {
  InstallMedia(engine);
  Target target;
  Image* glow = MakeImage(page, "Glow", {-200, 300}, {120, 120});
  glow->SetSprite(Sprites::Load("ui/common/circle"));
  target.Changes(engine.world());
  auto scaleUp = tween::DOScale(glow->transform(), {1.2f, 1.2f, 1}, 0.6f);
  scaleUp.SetLoops(-1, tween::LoopType::Yoyo);
  Rect reach = ScreenRectOf(*glow->gameObject());
  // Taken at scale 1, where the glow is 60 pixels wide. At 1.2 it is 72, 6 more on each side,
  // which the margin of 20 leaves room for.
  PixelRect around{static_cast<int>(reach.x - 20), static_cast<int>(kH - reach.y - reach.height - 20),
                   static_cast<int>(reach.width + 40), static_cast<int>(reach.height + 40)};
  for (int frame = 0; frame < 60; ++frame) {
    engine.StepFrames(1);
    ASSERT_TRUE(target.Changes(engine.world())) << frame;
    EXPECT_TRUE(target.painter->lastLookedOnly()) << frame;
    for (const PixelRect& r : target.painter->lastDamage()) EXPECT_EQ(Intersect(r, around), r) << frame;
  }
}

// Redrawing a region that an opaque fill covers starts at that fill; the pixels next to its snapped edges (at
// fractional places and scales) still show what lies under it, as a whole frame draws them.
TEST_F(RedrawTest, RegionsUnderAnOpaqueFillMatchAWholeFrameAtItsEdges) {
  struct Case {
    const char* name;
    Vec2 pos, size, scale;
  };
  const Case cases[] = {
      {"whole pixels", {0, 480}, {400, 140}, {1, 1}},
      {"fractional place", {13.3f, 481.7f}, {401.4f, 139.3f}, {1, 1}},
      {"fractional scale", {-7.6f, 479.2f}, {380, 135}, {0.977f, 1.013f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.world().DestroyAll();
    SetUp();
    Image* sheet = MakeImage(page, "Sheet", c.pos, c.size);
    sheet->SetColor({0.9f, 0.95f, 1, 1});
    sheet->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    Image* dot = MakeImage(page, "Dot", {0, 0}, {3, 3});
    // Half transparent, so what lies below shows through the dot: a redraw that leaves out
    // something under the sheet's edge gives a wrong colour.
    dot->SetColor({1, 0, 0, 0.5f});
    Target partial, full;
    partial.Changes(engine.world());
    Rect r = ScreenRectOf(*sheet->gameObject());
    // in units of the 720x1280 page: a dot of a pixel or two steps across each edge of the sheet
    float k = 720.f / kW;
    // From screen pixels back to page units counted from the centre. For the first case the left
    // edge is at pixel 80, so x0 is (80 - 180) * 2 = -200. No flip of y is needed, as both systems
    // count upwards.
    float x0 = (r.x - kW / 2.f) * k, x1 = (r.x + r.width - kW / 2.f) * k;
    float y0 = (r.y - kH / 2.f) * k, y1 = (r.y + r.height - kH / 2.f) * k;
    float ym = (y0 + y1) / 2, xm = (x0 + x1) / 2;
    // Nine places from -6 to 6 page units, 0.75 pixel apart, across each of the four edges: 36
    // positions, each redrawn on its own. The step of 1.5 is exact in a float, so 6 is reached.
    for (float d = -6; d <= 6; d += 1.5f)
      for (Vec2 at : {Vec2{x0 + d, ym}, Vec2{x1 + d, ym}, Vec2{xm, y0 + d}, Vec2{xm, y1 + d}}) {
        dot->transform().SetAnchoredPosition(at);
        engine.StepFrames(1);
        partial.Changes(engine.world());
      }
    full.Full(engine.world());
    EXPECT_EQ(Differences(partial, full), "");
  }
}

TEST(DamageListTest, MergesWhatMeetsAndTakesTheWholeScreenWhenMostIsDamaged) {
  PixelRect screen{0, 0, 100, 100};
  DamageList d(screen);
  d.Add({10, 10, 5, 5});
  d.Add({80, 80, 5, 5});
  EXPECT_EQ(d.regions().size(), 2u);
  d.Add({12, 12, 5, 5});  // meets the first
  ASSERT_EQ(d.regions().size(), 2u);
  // 10 to 15 and 12 to 17 join into 10 to 17 on both axes, hence a side of 7.
  EXPECT_TRUE(Covers(d.regions(), {10, 10, 7, 7}));
  d.Add({-20, -20, 10, 10});  // off screen
  EXPECT_EQ(d.regions().size(), 2u);
  // Twelve boxes 3 wide and 8 apart don't touch, and with the two from before they would make 14
  // regions, so the list has to merge some to stay within 8.
  for (int i = 0; i < 12; ++i) d.Add({i * 8, 50, 3, 3});
  EXPECT_LE(d.regions().size(), 8u);
  // 80 x 70 is 5600 of the 10000 pixels, enough for the list to give up on parts and hold the
  // screen as its one region.
  d.Add({0, 0, 80, 70});
  ASSERT_EQ(d.regions().size(), 1u);
  EXPECT_EQ(d.regions()[0], screen);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(UiTest, FontsReleasedAtRestOpenAgainAndMeasureTheSame) {
  if (!Fonts::Available()) GTEST_SKIP() << "no fonts installed";
  TextSettings s;
  s.fontSize = 31;
  s.maxWidth = 200;
  // Mixes styles, scripts and line breaks, so a face that came back different after the release
  // would be likely to change the width, the height or the number of lines.
  const std::string text = "<b>Bold</b> and plain text สวัสดี that wraps";
  TextLayout before = Fonts::Layout(text, s);
  Fonts::Release();
  TextLayout after = Fonts::Layout(text, s);
  ASSERT_EQ(before.lines.size(), after.lines.size());
  EXPECT_EQ(before.width, after.width);
  EXPECT_EQ(before.height, after.height);
  EXPECT_NE(Fonts::Get(0, 31, true, false), nullptr);
  Fonts::Release();
  s.font = "DejaVu Sans";  // a family first asked for after fontconfig stopped
  EXPECT_GT(Fonts::Layout("Hello", s).width, 0);
  EXPECT_NE(Fonts::Get(0, 20, false, false), nullptr);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// At a scale that puts slice edges between pixels (450 x 800 from 720 x 1280), the slices of a sliced image meet.
TEST_F(UiTest, SlicedImagesShowNoSeamsAtFractionalScales) {
  const int w = 450, h = 800;
  Screen::SetSize(w, h);
  GameObject* canvas = MakeCanvas("Page");
  // Pure red under the panel: wherever two slices leave a gap, this colour comes through.
  MakeImage(canvas, "Back", {0, 0}, {720, 1280})->SetColor({1, 0, 0, 1});
  Image* panel = MakeImage(canvas, "Panel", {0, 0}, {600, 300});
  panel->SetSprite(Sprites::Load("ui/common/panel"));
  panel->SetType(Image::Type::Sliced);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  auto painter = std::make_unique<Painter>(renderer);
  // One page unit is 0.625 pixel here, so 600 units make 375 pixels but 300 make 187.5, and the
  // offsets shift the slice edges to other fractions of a pixel.
  for (float offset : {0.f, 0.3f, 0.7f, 1.1f, 1.5f})
    for (Vec2 size : {Vec2{600, 300}, Vec2{601.7f, 333.3f}, Vec2{599.1f, 250.9f}}) {
      panel->transform().SetAnchoredPosition({offset, -offset});
      panel->transform().SetSizeDelta(size);
      painter->DrawFrame(engine.world(), w, h);
      SDL_RenderFlush(renderer);
      Rect r = ScreenRectOf(*panel->gameObject());
      int reddish = 0;
      // Flips y for the surface and stays 4 pixels inside the panel, whose own outer edge may
      // rightly let red through.
      for (int y = static_cast<int>(h - r.y - r.height) + 4; y < static_cast<int>(h - r.y) - 4; ++y)
        for (int x = static_cast<int>(r.x) + 4; x < static_cast<int>(r.x + r.width) - 4; ++x) {
          Uint32 v = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4);
          SDL_Color c;
          SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
          reddish += c.r > 200 && c.g < 150;
        }
      EXPECT_EQ(reddish, 0) << "the background shows through the panel at offset " << offset << ", size " << size.x << " x " << size.y;
    }
  painter.reset();
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A real window (SDL's offscreen video driver): quiet frames show nothing; an exposed or refocused window is drawn
// again; the wait between frames handles what comes and ends early on quit.
TEST_F(UiTest, WindowShowsOnlyChangedFramesAndRedrawsWhenExposedOrRefocused) {
  // Has to come before the display opens, because SDL picks its video driver when video starts.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  auto display = CreateSdlDisplay();
  DisplayOptions options;
  options.width = 450, options.height = 800, options.title = "test";
  ASSERT_TRUE(display->Open(options)) << SDL_GetError();
  GameObject* canvas = MakeCanvas("Page");
  Image* dot = MakeImage(canvas, "Dot", {0, 0}, {100, 100});
  EXPECT_TRUE(display->Present(engine));
  EXPECT_FALSE(display->Present(engine)) << "nothing changed";
  dot->SetColor({0, 1, 0, 1});
  EXPECT_TRUE(display->Present(engine));
  EXPECT_FALSE(display->Present(engine));
  for (Uint8 kind : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SCOPED_TRACE(static_cast<int>(kind));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    // SDL copies the event into its queue, so the local may go out of scope. PumpEvents has to run
    // before Present, as it hands the queued event to the display.
    SDL_PushEvent(&e);
    display->PumpEvents(engine);
    EXPECT_TRUE(display->Present(engine));
    EXPECT_FALSE(display->Present(engine));
  }
  // an idle wait ends at the first event; a plain one runs its time, handling what comes
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  SDL_PushEvent(&motion);
  auto start = std::chrono::steady_clock::now();
  // The event is already queued, so the wait of up to 30 seconds ends early, and true tells that
  // something came.
  EXPECT_TRUE(display->WaitEvents(engine, 30, true));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "an idle wait ends at an event";
  SDL_PushEvent(&motion);
  start = std::chrono::steady_clock::now();
  EXPECT_TRUE(display->WaitEvents(engine, 0.2, false));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  EXPECT_FALSE(display->WaitEvents(engine, 0.01, true));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  start = std::chrono::steady_clock::now();
  // Quit cuts short even a wait that is not idle: 5 seconds are asked for, less than 1 may pass.
  display->WaitEvents(engine, 5, false);
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "the wait ends on quit";
  // The hint belongs to the whole process; left set, it would reach whatever opens SDL video
  // later.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace engine::testing
