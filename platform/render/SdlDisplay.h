#pragma once
#include <memory>

#include "platform/scene/Display.h"

namespace engine {

// The SDL2 display: a window with a renderer, or (headless) nothing until a screenshot is asked for, which
// is then drawn by SDL's software renderer on an offscreen surface (no X server needed).
// Mouse and fingers become pointer events (several fingers at once), text input and keys go to the focused
// input field, window focus and quit go to the engine. The window size sets the screen size (engine::Screen);
// headless, the screen size is left as set (720 x 1280 unless a device profile or a test changed it).
std::unique_ptr<Display> CreateSdlDisplay();

}  // namespace engine
