#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/runtime/TreeDump.h"
#include "platform/scene/Display.h"
#include "platform/scene/Assets.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"
#include "platform/settings/Paths.h"
#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"

#if __has_include("platform/ui/UiModule.h")
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiModule.h"
#define PELLORY_HAS_UI 1
#endif
#if __has_include("platform/tween/MediaModule.h")
#include "platform/audio/Audio.h"
#include "platform/tween/MediaModule.h"
#define PELLORY_HAS_MEDIA 1
#endif
#if __has_include("platform/render/SdlDisplay.h")
#include "platform/render/SdlDisplay.h"
#define PELLORY_HAS_DISPLAY 1
#endif

namespace engine {

std::string RuntimeUsage() {
  return "usage: pellory [--headless] [--data-dir DIR] [--settings FILE] [--set KEY=VALUE]... [--server URL]\n"
         "               [--script FILE|-] [--dump-tree-json FILE] [--template PATH] [--devtool NAME]\n";
}

std::string DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/pellory";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/pellory";
  return ".pellory";
}

bool ParseRuntimeOptions(int argc, char** argv, RuntimeOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--settings") {
      if (!value(o.settingsFile)) return false;
    } else if (a == "--server") {
      if (!value(o.server)) return false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--dump-tree-json") {
      if (!value(o.dumpTreeJson)) return false;
    } else if (a == "--template") {
      if (!value(o.templatePath)) return false;
    } else if (a == "--devtool") {
      if (!value(o.devtool)) return false;
    } else if (a == "--set") {
      std::string kv;
      if (!value(kv)) return false;
      size_t eq = kv.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--set needs KEY=VALUE, got \"" + kv + "\"";
        return false;
      }
      o.settingOverrides.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else {
      error = "unknown option \"" + a + "\"";
      return false;
    }
  }
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return true;
}

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) { g_stopSignal = signal; }

// SIGTERM, SIGINT and SIGHUP (the terminal closing) end the run like a window close: the loop stops at the next
// frame and the app saves.
void CatchStopSignals() {
  g_stopSignal = 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Work time of the windowed frames (events, logic, drawing; not the sleep between frames), kept as histograms of
// 0.1 ms steps so that a long session costs nothing, and reported once at the end: all frames, those from the
// first tap on (play, without the start-up frames that load the first pages), and how many of the last five
// seconds' frames were drawn (what the program costs where it ended, at rest or not).
class FrameTimes {
 public:
  void Begin() {
    if (!begun_) start_ = std::chrono::steady_clock::now(), begun_ = true;
  }
  void End(bool drawn, bool playing) {
    if (!begun_) return;
    begun_ = false;
    auto now = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(now - start_).count();
    all_.Add(ms, drawn);
    if (playing) play_.Add(ms, drawn);
    if (!first_) first_ = now;
    if (drawn) recentDrawn_.push_back(now);
    while (!recentDrawn_.empty() && now - recentDrawn_.front() > kRecent) recentDrawn_.pop_front();
    last_ = now;
  }
  std::string Summary() const {
    std::string line = "frames: " + all_.Text();
    if (play_.frames) line += "; from the first tap: " + play_.Text();
    if (first_ && last_ - *first_ >= kRecent)
      line += "; the last 5 s: " + std::to_string(recentDrawn_.size()) + " drawn";
    return line;
  }
  long frames() const { return all_.frames; }

 private:
  static constexpr std::chrono::seconds kRecent{5};
  std::deque<std::chrono::steady_clock::time_point> recentDrawn_;
  std::optional<std::chrono::steady_clock::time_point> first_;
  std::chrono::steady_clock::time_point last_;
  struct Histogram {
    std::array<long, 1000> counts{};
    long frames = 0, drawn = 0;
    double worst = 0;
    void Add(double ms, bool wasDrawn) {
      ++counts[std::min<size_t>(static_cast<size_t>(ms * 10), counts.size() - 1)];
      ++frames, drawn += wasDrawn;
      worst = std::max(worst, ms);
    }
    std::string Text() const {
      double median = 0;
      long seen = 0;
      for (size_t i = 0; i < counts.size(); ++i)
        if ((seen += counts[i]) * 2 >= frames) {
          median = (static_cast<double>(i) + 0.5) / 10;
          break;
        }
      char text[128];
      std::snprintf(text, sizeof text, "%ld (%ld drawn), frame time median %.1f ms, worst %.1f ms", frames, drawn, median, worst);
      return text;
    }
  };
  Histogram all_, play_;
  std::vector<bool> recent_;  // drawn or not, by frame number modulo its size
  bool begun_ = false;
  std::chrono::steady_clock::time_point start_;
};

// At rest nothing is laid out or drawn: the open fonts go (they open again when text next changes), and so does
// the memory that loading and drawing freed.
void ReleaseAtRest(Display& display) {
  display.ReleaseUnused();
#ifdef PELLORY_HAS_UI
  Fonts::Release();
#endif
  malloc_trim(0);
}

// Whether the player (or a script) has tapped yet.
bool Playing() {
#ifdef PELLORY_HAS_UI
  return EventSystem::Current().pressCount() > 0;
#else
  return false;
#endif
}

}  // namespace

bool LoadSettings(const RuntimeOptions& options, std::string& error) {
  std::vector<std::pair<std::string, std::string>> overrides = options.settingOverrides;
  if (!options.server.empty()) overrides.emplace_back("server.override", options.server);
  overrides.emplace_back("app.dataDir", options.dataDir);
  std::string file = options.settingsFile.empty() ? Assets::Root() + "/settings.json" : options.settingsFile;
  return Settings::Load(file, overrides, &error);
}

int RunApp(const RuntimeOptions& options, const std::function<void(Engine&, const RuntimeOptions&)>& boot) {
  std::string error;
  if (!LoadSettings(options, error)) {
    std::cerr << "pellory: " << error << "\n";
    return 2;
  }
  // The window comes first, so that it shows while the rest starts.
  std::unique_ptr<Display> display;
#ifdef PELLORY_HAS_DISPLAY
  display = CreateSdlDisplay();
  DisplayOptions dopt;
  dopt.headless = options.headless;
  dopt.driver = Settings::GetString("render.driver", "auto");
  if (!options.headless) dopt.width = 450, dopt.height = 800;  // a portrait window that fits a desktop
  if (!display->Open(dopt)) {
    if (!options.headless) {
      log::Error("cannot open a window");
      return 1;
    }
    display.reset();
  }
#else
  if (!options.headless) log::Warning("no display backend built; running without a window");
#endif
  auto running = std::make_unique<Engine>();
  Engine& engine = *running;
  CatchStopSignals();
  engine.AddHook(Engine::Phase::BeforeUpdate, [&engine] {
    if (g_stopSignal && !engine.quitRequested()) engine.Quit(128 + g_stopSignal);
  });
  if (options.headless || !options.script.empty()) {
    // The manual clock (headless, or any scripted run) runs frames as fast as it can; while requests are in
    // flight a frame waits up to one frame time for them, as a frame on a phone would take that long.
    engine.AddHook(Engine::Phase::BeforeUpdate, [&engine] {
      HttpClient& http = HttpClient::Default();
      if (http.inFlight() > 0) http.WaitForActivity(static_cast<int>(engine.frameSeconds() * 1000));
    });
  }
  InstallServices(engine);
#ifdef PELLORY_HAS_MEDIA
  InstallMedia(engine);
  if (!options.headless) audio::OpenDevice();  // headless keeps the recording null device
#endif
#ifdef PELLORY_HAS_UI
  InstallUi();
#endif

  // A scripted windowed run takes no input from the window but its close button, which quits as it does unscripted.
  if (display && !options.headless && !options.script.empty())
    engine.AddHook(Engine::Phase::BeforeUpdate, [&display, &engine] { display->PumpQuit(engine); });

  // Windowed, each frame ends by showing what changed (scripted windowed runs too); headless draws nothing.
  FrameTimes times;
  FramePacer pacer(engine.frameSeconds());
  // At rest: no frame laid anything out for half a second (frames that only redraw a looping glow count as
  // rest). What is released comes back when next needed: after a release that only a few frames followed (a
  // countdown ticking every second opens its font again each time), the next waits ten seconds.
  int restingFrames = 0;
  long framesSinceRelease = -1, busySinceRelease = 0;
  if (display && !options.headless) {
    engine.AddHook(Engine::Phase::BeforeUpdate, [&times] { times.Begin(); });
    engine.AddHook(Engine::Phase::Render, [&] {
      bool shown = display->Present(engine);
      times.End(shown, Playing());
      pacer.Frame(shown, HttpClient::Default().inFlight() > 0);
      bool resting = !shown || display->ShowedLooksOnly();
      restingFrames = resting ? restingFrames + 1 : 0;
      busySinceRelease += !resting;
      if (framesSinceRelease >= 0) ++framesSinceRelease;
      const long second = std::lround(1 / engine.frameSeconds());
      bool due = framesSinceRelease < 0 || busySinceRelease >= second || framesSinceRelease >= 10 * second;
      if (due && restingFrames >= second / 2) {
        ReleaseAtRest(*display);
        framesSinceRelease = busySinceRelease = 0;
      }
    });
  }

  boot(engine, options);

  int status = 0;
  if (!options.script.empty()) {
    ScenarioRunner runner(engine, display.get(), std::cout, std::cerr);
    runner.SetStandin(options.server);
    if (options.script == "-") {
      status = runner.Run(std::cin);
    } else {
      std::error_code ec;
      std::ifstream in;
      if (!std::filesystem::is_directory(options.script, ec)) in.open(options.script);
      if (!in.is_open()) {
        std::cerr << "cannot read script " << options.script << "\n";
        status = 1;
      } else {
        status = runner.Run(in);
      }
    }
  } else if (options.headless) {
    while (!engine.quitRequested()) engine.Step(engine.frameSeconds());
    status = engine.exitCode();
  } else {
    // Real time at the pacer's rate; between frames the loop sleeps on window events until the next one is due
    // (the wait handles the events, so a frame pumps them itself only when it ran over its time). An idle wait
    // ends at the first event, and the next frame runs at once.
    using clock = std::chrono::steady_clock;
    auto last = clock::now(), due = last;
    bool waited = false;
    while (!engine.quitRequested()) {
      auto frameStart = clock::now();
      times.Begin();
      if (display && !waited) display->PumpEvents(engine);
      double dt = std::chrono::duration<double>(frameStart - last).count();
      last = frameStart;
      engine.Step(dt);
      due += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(pacer.interval()));
      auto now = clock::now();
      if (due < now) due = now;  // behind: start again from here
      waited = due > now && !engine.quitRequested();
      if (!waited) continue;
      if (!display) {
        std::this_thread::sleep_until(due);
        continue;
      }
      const bool idle = pacer.idle();
      if (display->WaitEvents(engine, std::chrono::duration<double>(due - now).count(), idle)) {
        pacer.Woken();
        if (idle) due = clock::now();  // the idle wait ended early: the next frame runs now
      }
    }
    status = engine.exitCode();
  }
  if (times.frames() > 0) log::Debug(times.Summary());

  engine.NotifyQuit();
  if (g_stopSignal) status = 128 + g_stopSignal;

  if (!options.dumpTreeJson.empty()) {
    std::ofstream out(options.dumpTreeJson);
    out << DumpTreeJson(engine.world()).dump(2) << "\n";
    if (!out) {
      std::cerr << "cannot write " << options.dumpTreeJson << "\n";
      status = status ? status : 1;
    }
  }
  // Every way out saves as a phone app does before it stops, then the store closes with its main file whole.
  engine.Stop();
  display.reset();
  running.reset();
  KeyValueStore::Close();
  return status;
}

}  // namespace engine
