// One drag frame on a full-size scratch cover (440 x 400 texels): ten brush discs of radius 50 along the stroke,
// the upload of the changed texture and the frame drawn at 720 x 1280 by SDL's software renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "platform/render/Painter.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"
#include "reward_sdk/scenes/scratch/EraseMask.h"

using namespace engine;
namespace sdk = Drelmo::Sorvik::QXSDK;

namespace {

void BM_ScratchDragFrame(benchmark::State& state) {
  InstallUi();
  Screen::SetSize(720, 1280);
  Engine engine;
  GameObject* page = GameObject::Create("Page");
  page->AddComponent<Canvas>();
  page->AddComponent<CanvasScaler>();
  GameObject* card = GameObject::Create("Card", page);
  card->transform().SetSizeDelta({480, 560});
  card->AddComponent<Image>()->SetColor({1, 0.95f, 0.9f, 1});
  GameObject* coverObject = GameObject::Create("Cover", card);
  coverObject->transform().SetSizeDelta({440, 400});
  coverObject->AddComponent<RawImage>();
  auto* cover = coverObject->AddComponent<sdk::EraseMask>();
  auto art = std::make_shared<Texture2D>(440, 400);
  art->Fill({0.8f, 0.82f, 0.85f, 1});
  cover->EraseInit(art);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    Painter painter(renderer);
    // The first draw has the whole page to paint, so it happens before timing starts.
    painter.DrawChanges(engine.world(), 720, 1280);
    float y = -150;
    for (auto _ : state) {
      // Once colorA passes 60 % of maxColorA, the cover is set up again from the same art with the
      // clock stopped, so that later strokes still find texels to erase.
      if (cover->colorA > cover->maxColorA * 0.6) {
        state.PauseTiming();
        cover->EraseInit(art);
        y = -150;
        state.ResumeTiming();
      }
      // The discs lie 40 apart from x = -180 to 180, inside the cover's half width of 220; with
      // radius 50 neighbours overlap into one stroke.
      for (int disc = 0; disc < 10; ++disc) cover->CheckLocalPoint({-180.0f + 40.0f * disc, y});
      // Thirteen stroke heights, from -150 to 150 in steps of 25, then back to -150.
      y = y >= 150 ? -150 : y + 25;
      benchmark::DoNotOptimize(painter.DrawChanges(engine.world(), 720, 1280));
      SDL_RenderFlush(renderer);
    }
  }
  // The painter's block has ended by now, so the renderer outlives it; the surface goes last
  // because the renderer draws into it.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_ScratchDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace
