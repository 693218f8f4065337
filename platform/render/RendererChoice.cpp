/*
 * Picks the SDL render driver for a window and creates the renderer. ProbeRenderFacts gathers the
 * drivers SDL offers and whether OpenGL would reach a GPU, ChooseRenderer makes the decision from
 * those facts and the setting alone, and CreateChosenRenderer opens the result, falling back to
 * software. The reason text grows along the way and ends up in one log line.
 */
#include "platform/render/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/render/XlibLink.h"

namespace engine {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Unset, empty, "0" and "false" in any case count as off; any other value counts as on.
bool Truthy(const char* v) { return v && *v && std::strcmp(v, "0") != 0 && Lower(v) != "false"; }

// A device node that OpenGL drivers open for a GPU.
bool GpuDevice() {
  // With the error code, a missing /dev/dri yields an empty listing instead of an exception.
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind("renderD", 0) == 0 && access(e.path().c_str(), R_OK | W_OK) == 0) return true;
  }
  return access("/dev/nvidia0", R_OK | W_OK) == 0;
}

// Whether the window's X server offers direct rendering. A server without it (Xvfb, Xvnc) gives OpenGL only
// through a software rasteriser. Unknown reads as yes.
bool XDirectRendering(SDL_Window* window) {
  for (const char* ext : {"DRI3", "DRI2", "NV-GLX"})
    if (xlib::HasExtension(window, ext, true)) return true;
  return false;
}

}  // namespace

RenderChoice ChooseRenderer(const std::string& setting, const RenderFacts& facts) {
  RenderChoice c;
  std::string want = Lower(setting.empty() ? "auto" : setting);
  bool known = std::find(facts.drivers.begin(), facts.drivers.end(), want) != facts.drivers.end();
  // An unknown name does not fail: it leaves a warning and goes on as "auto". The reason is kept
  // and extended, as in: render.driver "Foo" is not a render driver here (opengl, software); auto:
  // a GPU.
  if (want != "auto" && !known) {
    std::string have;
    for (auto& d : facts.drivers) have += (have.empty() ? "" : ", ") + d;
    c.warning = true;
    c.reason = "render.driver \"" + setting + "\" is not a render driver here (" + have + "); ";
    want = "auto";
  }
  if (want != "auto") {
    c.driver = want;
    c.reason += "render.driver is " + want;
    return c;
  }
  if (facts.gpu) {
    // The first driver other than software wins, so the order in which SDL lists them is the
    // preference.
    for (auto& d : facts.drivers)
      if (d != "software") {
        c.driver = d;
        break;
      }
  }
  if (c.driver.empty()) {
    c.driver = "software";
    // With a GPU present, `why` only says "a GPU", which would not explain choosing software, so
    // the lack of a driver is named instead.
    c.reason += "auto: " + (facts.gpu ? std::string("no accelerated driver") : facts.why);
  } else {
    c.reason += "auto: " + facts.why;
  }
  return c;
}

RenderFacts ProbeRenderFacts(SDL_Window* window) {
  RenderFacts f;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name) f.drivers.push_back(info.name);
  }
  // Null when SDL's video subsystem is not initialised; the empty string then matches none of the
  // names below.
  const char* video = SDL_GetCurrentVideoDriver();
  std::string v = video ? video : "";
  const char* gallium = std::getenv("GALLIUM_DRIVER");
  std::string g = gallium ? Lower(gallium) : "";
  // The first test that holds supplies the reason. The environment comes first because it forces
  // software OpenGL even where a GPU exists, and the X server is asked last, only under x11.
  if (Truthy(std::getenv("LIBGL_ALWAYS_SOFTWARE")) || g == "llvmpipe" || g == "softpipe" || g == "swr") {
    f.why = "OpenGL is forced to a software rasteriser";
  } else if (v == "offscreen" || v == "dummy") {
    f.why = "no display";
  } else if (!GpuDevice()) {
    f.why = "no GPU device, OpenGL would be a software rasteriser";
  } else if (v == "x11" && !XDirectRendering(window)) {
    f.why = "the X server has no direct rendering, OpenGL would be a software rasteriser";
  } else {
    f.gpu = true;
    f.why = "a GPU";
  }
  return f;
}

SDL_Renderer* CreateChosenRenderer(SDL_Window* window, const std::string& setting) {
  RenderChoice choice = ChooseRenderer(setting, ProbeRenderFacts(window));
  auto create = [&](const std::string& name) -> SDL_Renderer* {
    // the software renderer draws into the window surface; without this SDL would put that surface on OpenGL
    if (name == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL_CreateRenderer takes an index, not a name, so the list is walked again to find it.
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && name == info.name) return SDL_CreateRenderer(window, i, 0);
    }
    return nullptr;
  };
  SDL_Renderer* renderer = create(choice.driver);
  if (!renderer && choice.driver != "software") {
    // SDL's error is read before the second attempt, which could overwrite it.
    choice.reason += "; " + choice.driver + " failed (" + SDL_GetError() + "), software instead";
    choice.warning = true;
    renderer = create("software");
  }
  if (!renderer) return nullptr;
  SDL_RendererInfo info;
  // The name is asked of the renderer itself, so the log shows what is really running after a
  // fallback.
  std::string name = SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : choice.driver;
  std::string line = "render: " + name + " renderer (" + choice.reason + ")";
  if (choice.warning) log::Warning(line);
  else log::Debug(line);
  return renderer;
}

}  // namespace engine
