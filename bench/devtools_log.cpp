// The log view's hot path: one line appended to a full view (1001 lines, the oldest object reused), then the
// frame laid out and hit-tested, and the same with the frame drawn by SDL's software renderer at 720 x 1280.
// Measured (RelWithDebInfo, this machine): about 3 ms and 14 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "devtools/QXLog.h"
#include "platform/log/Log.h"
#include "platform/render/Painter.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/views/ViewModule.h"

using namespace engine;
namespace sdk = Drelmo::Sorvik::QXSDK;

namespace {

struct FullLogView {
  FullLogView() {
    Settings::Reset(json::Json::object());
    KeyValueStore::OpenInMemory();
    log::SetStderrLevel(log::Level::Exception);
    InstallUi();
    sdk::InstallSdkViews();
    sdk::QXLog::Install();
    Screen::SetSize(720, 1280);
    sdk::FrameConst::Reset();
    Template::Instantiate("devtools/LogView");
    for (int i = 0; i < 1001; ++i) log::Debug("<color=#00FF00>请求</color> line " + std::to_string(i) + " of the full view");
    engine.StepFrames(1);
  }
  ~FullLogView() { log::SetStderrLevel(log::Level::Debug); }
  Engine engine;
};

void BM_LogViewAppendAndLayout(benchmark::State& state) {
  FullLogView view;
  int n = 0;
  for (auto _ : state) {
    log::Warning("appended line " + std::to_string(n++) + " with a longer message that wraps once on screen");
    auto hits = ui::RaycastAll(view.engine.world(), {360, 640});  // refresh (fit + layout) and hit-test
    benchmark::DoNotOptimize(hits);
  }
}
BENCHMARK(BM_LogViewAppendAndLayout)->Unit(benchmark::kMicrosecond);

void BM_LogViewAppendAndDrawSoftware(benchmark::State& state) {
  FullLogView view;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    Painter painter(renderer);
    painter.DrawFrame(view.engine.world(), 720, 1280);
    int n = 0;
    for (auto _ : state) {
      log::Debug("drawn line " + std::to_string(n++));
      painter.DrawFrame(view.engine.world(), 720, 1280);
      SDL_RenderFlush(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_LogViewAppendAndDrawSoftware)->Unit(benchmark::kMillisecond);

}  // namespace
