#pragma once
#include <string>
#include <vector>

#include <SDL.h>

namespace engine {

// What the machine offers a window's renderer.
struct RenderFacts {
  std::vector<std::string> drivers;  // SDL's render drivers, in SDL's order
  bool gpu = false;                  // OpenGL would run on a GPU (not on a software rasteriser)
  std::string why;                   // how that was found
};

struct RenderChoice {
  std::string driver;      // the SDL render driver to ask for
  std::string reason;      // for the log line
  bool warning = false;    // the setting named no driver of this machine
};

// The renderer for the setting `render.driver`: "auto" takes the first accelerated driver where there is a GPU
// and "software" where the only OpenGL is a software rasteriser; "software" or a driver name is taken as is; an
// unknown name is reported and chosen automatically.
RenderChoice ChooseRenderer(const std::string& setting, const RenderFacts& facts);

// Probes the drivers and the GPU for a window (without creating any OpenGL context).
RenderFacts ProbeRenderFacts(SDL_Window* window);

// Creates the chosen renderer for the window and logs the choice; the software renderer draws straight into the
// window's surface (no OpenGL framebuffer). nullptr when no renderer can be made.
SDL_Renderer* CreateChosenRenderer(SDL_Window* window, const std::string& setting);

}  // namespace engine
