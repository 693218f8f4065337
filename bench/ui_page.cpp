// A 500-element page: layout plus raycast (goal under 0.5 ms) and one frame drawn at 720 x 1280 by SDL's
// software renderer (goal under 8 ms); the same page when nothing changed (no drawing at all) and when one
// amount text changes each frame (only its area redrawn).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "platform/render/Painter.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiModule.h"

using namespace engine;

namespace {

// Canvas, a scroll view with a vertical list of 82 rows of six elements (background, icon, title, amount, button,
// button label): 500 elements in all.
GameObject* BuildPage() {
  GameObject* page = GameObject::Create("Page");
  page->AddComponent<Canvas>();
  page->AddComponent<CanvasScaler>();
  page->AddComponent<GraphicRaycaster>();
  GameObject* view = GameObject::Create("Scroll", page);
  // Anchors on the parent's corners with a size delta of zero make the view fill the page.
  view->transform().SetAnchors({0, 0}, {1, 1});
  view->transform().SetSizeDelta({0, 0});
  view->AddComponent<Image>()->SetColor({0.15f, 0.2f, 0.35f, 1});
  view->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Content", view);
  // The content spans the view's width and hangs from its top edge. With the pivot at the top as
  // well, it grows downwards when the fitter sets its height.
  content->transform().SetAnchors({0, 1}, {1, 1});
  content->transform().SetPivot({0.5f, 1});
  content->transform().SetSizeDelta({0, 0});
  auto* list = content->AddComponent<VerticalLayoutGroup>();
  list->spacing = 8;
  list->padding = {16, 16, 16, 16};
  // Rows keep their preferred height of 120 instead of being stretched. The fitter then gives the
  // content 83 x 120 + 82 x 8 spacing + 32 padding = 10,648 units, far more than one screen.
  list->childForceExpandHeight = false;
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->horizontal = false;
  // The size is relative to the anchors. Where amin equals amax on an axis it is the element's own
  // size; where they differ it is added to the stretched span, so a width of -300 makes the title
  // 300 narrower than its row.
  auto element = [](GameObject* parent, const char* name, Vec2 amin, Vec2 amax, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetAnchors(amin, amax);
    o->transform().SetSizeDelta(size);
    o->transform().SetAnchoredPosition(pos);
    return o;
  };
  // Starts at 2 for Scroll and Content; the page itself is not counted. Each pass adds six, so the
  // loop makes 83 rows: 2 + 83 x 6 = 500.
  int count = 2;
  for (int i = 0; count < 500; ++i) {
    GameObject* row = GameObject::Create("Row" + std::to_string(i), content);
    row->AddComponent<LayoutElement>()->preferredHeight = 120;
    row->AddComponent<Image>()->SetColor({1, 1, 1, 0.95f});
    element(row, "Icon", {0, 0.5f}, {0, 0.5f}, {70, 0}, {90, 90})->AddComponent<Image>()->SetColor({1, 0.7f, 0.1f, 1});
    auto* title = element(row, "Title", {0, 0.5f}, {1, 0.5f}, {-40, 20}, {-300, 40})->AddComponent<Text>();
    title->SetText("Task number " + std::to_string(i));
    title->SetFontSize(28);
    // Texts are left out of hit-testing, so a hit goes to the row or button behind them.
    title->SetRaycastTarget(false);
    auto* amount = element(row, "Amount", {0, 0.5f}, {1, 0.5f}, {-40, -22}, {-300, 36})->AddComponent<Text>();
    amount->SetText("<color=#e8590c>+" + std::to_string(100 * i) + "</color> coins");
    amount->SetFontSize(24);
    amount->SetRaycastTarget(false);
    GameObject* go = element(row, "Go", {1, 0.5f}, {1, 0.5f}, {-90, 0}, {140, 70});
    go->AddComponent<Image>()->SetColor({0.25f, 0.75f, 0.35f, 1});
    go->AddComponent<Button>();
    auto* label = element(go, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Text>();
    label->SetText("Go");
    label->SetFontSize(30);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    count += 6;
  }
  return page;
}

void BM_UiLayoutAndRaycast500(benchmark::State& state) {
  InstallUi();
  Screen::SetSize(720, 1280);
  Engine engine;
  BuildPage();
  for (auto _ : state) {
    auto hits = ui::RaycastAll(engine.world(), {620, 1100});  // refresh (fit + layout) and hit-test
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_UiLayoutAndRaycast500)->Unit(benchmark::kMicrosecond);

void BM_UiRenderFrame500Software(benchmark::State& state) {
  InstallUi();
  Screen::SetSize(720, 1280);
  Engine engine;
  BuildPage();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // The inner block ends the painter's life before the renderer and the surface under it are
    // freed.
    Painter painter(renderer);
    painter.DrawFrame(engine.world(), 720, 1280);  // first frame rasterises text and art
    for (auto _ : state) {
      painter.DrawFrame(engine.world(), 720, 1280);
      // SDL queues draw commands; flushing makes the software renderer carry them out inside the
      // timed loop.
      SDL_RenderFlush(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_UiRenderFrame500Software)->Unit(benchmark::kMillisecond);

// Frames drawn with DrawChanges; `change` runs before each.
template <class Change>
void RedrawLoop(benchmark::State& state, Change change) {
  InstallUi();
  Screen::SetSize(720, 1280);
  Engine engine;
  GameObject* page = BuildPage();
  // Row3 starts 16 + 3 x 128 = 400 units below the list's top, so its amount is in view and a
  // change to it has to be drawn.
  Text* amount = page->Find("Scroll/Content/Row3/Amount")->GetComponent<Text>();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    Painter painter(renderer);
    // Paints the whole page once before timing, so that the loop measures only what changes
    // afterwards.
    painter.DrawChanges(engine.world(), 720, 1280);
    int frame = 0;
    for (auto _ : state) {
      change(*amount, ++frame);
      benchmark::DoNotOptimize(painter.DrawChanges(engine.world(), 720, 1280));
      SDL_RenderFlush(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

void BM_UiRedrawUnchanged500(benchmark::State& state) {
  // The empty change leaves the page as it was, so the time is what DrawChanges() needs to find
  // nothing to redraw.
  RedrawLoop(state, [](Text&, int) {});
}
BENCHMARK(BM_UiRedrawUnchanged500)->Unit(benchmark::kMicrosecond);

void BM_UiRedrawOneText500(benchmark::State& state) {
  // The text differs from the previous frame's each time, also where the count wraps from 59 to 0,
  // yet only 60 different strings occur.
  RedrawLoop(state, [](Text& t, int frame) { t.SetText("+" + std::to_string(frame % 60) + " coins"); });
}
BENCHMARK(BM_UiRedrawOneText500)->Unit(benchmark::kMicrosecond);

}  // namespace
